#pragma once
// The ten operators: which typed characters select them, how many numbers they
// take, and the single-precision answer they give.

// True for exactly + - * / % and the letters a s c f p in either case.
bool isOperator(char code);

// True for the operators that take a second number: + - * / % p P.
bool takesSecondNumber(char code);

// The answer for an accepted code; the second number is ignored by the
// operators that take one number.
float evaluate(char code, float first, float second);

// Rounds a double to the nearest float, giving an infinity of its sign when it
// lies beyond the float range.
float toSingle(double value);
