#pragma once

// The formula type code: quantity-and-unit code + style code + logarithm code, e.g. 17 + 256 + 4096 = 4369.
namespace FormulaType {
inline constexpr int SymbolQ = 0x01;
inline constexpr int SymbolI = 0x02;
inline constexpr int UnitMask = 0x30;
inline constexpr int UnitLitrePerSecondHectare = 0x10;
inline constexpr int UnitMillimetrePerMinute = 0x20;
inline constexpr int UnitMillimetrePerHour = 0x30;
inline constexpr int StyleOne = 0x100;
inline constexpr int StyleTwo = 0x200;
inline constexpr int LogCommon = 0x1000;
inline constexpr int LogNatural = 0x2000;

inline constexpr int QuantityQ = 17;        // q in L/(s·ha)
inline constexpr int QuantityIPerMin = 34;  // i in mm/min
inline constexpr int QuantityIPerHour = 50; // i in mm/h

enum class Symbol { None, Q, I };
enum class Unit { None, LitrePerSecondHectare, MillimetrePerMinute, MillimetrePerHour };
enum class Style { None, One, Two };
enum class Logarithm { None, Common, Natural };

inline Symbol symbolOf(int type) {
    if (type & SymbolI)
        return Symbol::I;
    return (type & SymbolQ) ? Symbol::Q : Symbol::None;
}

// mm/h is tested first: its code holds the L/(s·ha) bit too.
inline Unit unitOf(int type) {
    if ((type & UnitMask) == UnitMillimetrePerHour)
        return Unit::MillimetrePerHour;
    if (type & UnitMillimetrePerMinute)
        return Unit::MillimetrePerMinute;
    if (type & UnitLitrePerSecondHectare)
        return Unit::LitrePerSecondHectare;
    return Unit::None;
}

inline Style styleOf(int type) {
    if (type & StyleTwo)
        return Style::Two;
    return (type & StyleOne) ? Style::One : Style::None;
}

inline Logarithm logarithmOf(int type) {
    if (type & LogCommon)
        return Logarithm::Common;
    return (type & LogNatural) ? Logarithm::Natural : Logarithm::None;
}
} // namespace FormulaType
