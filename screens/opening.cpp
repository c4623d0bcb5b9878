// The opening show: the title flashes four times in alternating colours beside
// a flower, then a pocket calculator appears with a hint about the window.

#include "screens/picture.h"
#include "screens/screens.h"
#include "screens/timeline.h"

namespace qx {

namespace {

// "The QX" and "Calculator" in FIGlet's big font, each row set in its margin
// and padded with blanks: the title to its widest row, the word to a
// width of its own. The show gives the two banners their colours.
constexpr std::size_t kWordBannerWidth = 60;

const Picture kTitleBanner(R"(
              _______ _             ____  __   __
             |__   __| |           / __ \ \ \ / /
                | |  | |__   ___  | |  | | \ V /
                | |  | '_ \ / _ \ | |  | |  > <
                | |  | | | |  __/ | |__| | / . \
                |_|  |_| |_|\___|  \___\_\/_/ \_\
)",
                           R"(
a
a
a
a
a
a
)",
                           Picture::kWidestRow);

const Picture kWordBanner(R"(
             _____      _            _       _
            / ____|    | |          | |     | |
           | |     __ _| | ___ _   _| | __ _| |_ ___  _ __
           | |    / _` | |/ __| | | | |/ _` | __/ _ \| '__|
           | |___| (_| | | (__| |_| | | (_| | || (_) | |
            \_____\__,_|_|\___|\__,_|_|\__,_|\__\___/|_|
)",
                          R"(
b
b
b
b
b
b
)",
                          kWordBannerWidth);

// A blank row, then the flower: its blossom, its leaves on the stem, the
// ground line.
const Picture kFlowerAsDrawn(R"(

                                    .-.        
                                 .-(   )-.     
                                (  .' '.  )    
                               (__(  @  )__)   
                                (  '._.'  )    
                                 '-(   )-'     
                                    '-'        
                              .--.   |   .--.  
                             (    '-.|.-'    ) 
                              '--.__ | __.--'  
                           __________|_________
)",
                      R"(

R
R
R
R
R
R
R
R
R
R
R
)");

// A title frame is a row taller than the most common window (80 x 24),
// with the row the cursor ends on under it. In a window too short for it,
// the flower gives up rows, so that the two banners keep all of theirs and
// nothing scrolls: first the blank row above it (0), then its leaves from
// the middle out (9, 8, 10: the rows left still read as leaves), its
// ground line (11), and last its blossom from the bottom up (7 to 1). The
// banners give up none: only a window shorter than their 12 rows and the
// cursor's scrolls them.
const Picture kFlower = kFlowerAsDrawn.givingUp({0, 9, 8, 10, 11, 7, 6, 5, 4, 3, 2, 1});

// One title frame: the banners above the flower.
const Picture kTitleFrame{&kTitleBanner, &kWordBanner, &kFlower};

// Drawn in the grey the show sets before it.
const Picture kCalculator(R"(
                       .---------------------.
                       |  _________________  |
                       | |               0.| |
                       | |_________________| |
                       |  ___ ___ ___   ___  |
                       | | 7 | 8 | 9 | | + | |
                       | |___|___|___| |___| |
                       | | 4 | 5 | 6 | | - | |
                       | |___|___|___| |___| |
                       | | 1 | 2 | 3 | | x | |
                       | |___|___|___| |___| |
                       | | . | 0 | = | | / | |
                       | |___|___|___| |___| |
                       '---------------------'

)",
                          R"(
.
.
.
.
.
.
.
.
.
.
.
.
.
.
.
)");

const Picture kHint(R"(
Please maximize the window for best effect right now.

)",
                    R"(
WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYYYYYYYYYW

)",
                    0, Picture::Shape::Sentence);

// The beats of the show, in milliseconds.
constexpr unsigned kFlash = 300;         // each of the first three title frames
constexpr unsigned kDark = 300;          // the empty screen after each of them
constexpr unsigned kLastFlash = 1000;    // the fourth title frame
constexpr unsigned kBeforePicture = 500;
constexpr unsigned kBeat = 300;          // after the picture, and after the hint

constexpr Accents kPurpleTitle{Colour::fBRIGHT_PURPLE, Colour::fBRIGHT_GREEN};
constexpr Accents kGreenTitle{Colour::fBRIGHT_GREEN, Colour::fBRIGHT_PURPLE};

// The first frame is drawn from wherever the cursor stands: no clear before it.
const Step kOpening[] = {
    cursorHidden(),
    drawing(kTitleFrame, kPurpleTitle), delay(kFlash), clearing(), delay(kDark),
    drawing(kTitleFrame, kGreenTitle), delay(kFlash), clearing(), delay(kDark),
    drawing(kTitleFrame, kPurpleTitle), delay(kFlash), clearing(), delay(kDark),
    drawing(kTitleFrame, kGreenTitle), delay(kLastFlash), clearing(),
    colouring(Colour::fWHITE), delay(kBeforePicture), drawing(kCalculator), delay(kBeat),
    drawing(kHint), delay(kBeat),
    cursorShown(),
};

}  // namespace

void showOpening(Console& console) { play(kOpening, console); }

}  // namespace qx
