#pragma once

// The last step of BuildFormulaTexts: the width of LabelFormulaBottom1 that centres the right-justified
// denominator (w1 wide) and the exponent after it (w2 wide) under a numerator line numeratorWidth wide.
// 100, 30, 20 -> 55. A numerator narrower than w1 + w2 gives less than w1.
inline int centredDenominatorWidth(int numeratorWidth, int denominatorWidth, int exponentWidth) {
    return (numeratorWidth - denominatorWidth - exponentWidth) / 2 + denominatorWidth;
}
