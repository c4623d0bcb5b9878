/*
 * Walks a table of steps in order, turning each into one console or picture call, by its kind
 * alone.
 */
#include "screens/timeline.h"

namespace qx {

void play(const Step* steps, std::size_t count, Console& console, std::string_view name) {
    for (const Step* step = steps; step != steps + count; ++step) {
        switch (step->kind) {
        // The builders set the picture for this kind only; in every other step it is null.
        case Step::Kind::Draw: step->picture->draw(console, name, step->accents); break;
        case Step::Kind::Delay: console.sleepMs(step->milliseconds); break;
        case Step::Kind::Clear: console.clearScreen(); break;
        case Step::Kind::SetColour: console.setTextColour(step->colour); break;
        case Step::Kind::HideCursor: console.setCursorVisible(false); break;
        case Step::Kind::ShowCursor: console.setCursorVisible(true); break;
        }
    }
}

}  // namespace qx
