// The farewell: a sign that says goodbye to the user by name, held by a
// cheerful figure peeking over its top edge, drawn three times with a blink.

#include "screens/picture.h"
#include "screens/screens.h"
#include "screens/timeline.h"

namespace qx {

namespace {

// The head takes the colour in force; the name goes in the slot; the sign
// is in the show's colour, a.
const Picture kSign(R"(

                         \\|//                               
                        ( ^ ^ )                              
+------------------(mmm)--\_/--(mmm)------------------+  
|                                                     | 
|                      Goodbye, $!                  |   
|                                                     | 
|          Thanks for using this calculator!          | 
|                                                     | 
|                      .-.                            |   
|                      | |   .-.                      |   
+---------------------| |----| |----------------------+   
                       |_)   | |                         
                             |_)                       

)",
                     R"(

.
.
aaaaaaaaaaaaaaaaaaaWWWWWaaWWWaaWWWWWa
a
aaaaaaaaaaaaaaaaaaaaaaaYYYYYYYYYGYa
a
aaaaaaaaaaaYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYa
a
aaaaaaaaaaaaaaaaaaaaaWWWWWa
aaaaaaaaaaaaaaaaaaaaaWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWa
aaaaaaaaaaaaaaaaaaaaaaWWWaaaaWWWWWa
W
W

)");

constexpr unsigned kBlink = 300;  // each wait between the drawings, and after the last
constexpr Accents kTealSign{Colour::fTEAL};

const Step kFarewell[] = {
    cursorHidden(),
    clearing(), drawing(kSign, kTealSign), delay(kBlink),
    clearing(), delay(kBlink), drawing(kSign, kTealSign), delay(kBlink),
    clearing(), delay(kBlink), drawing(kSign, kTealSign), delay(kBlink),
    cursorShown(),
};

}  // namespace

void showFarewell(Console& console, const std::string& name) {
    play(kFarewell, console, name);
}

}  // namespace qx
