#pragma once

#include <QString>
#include <optional>

// Numbers as the rental service writes them (plain decimal texts with a point) and the two
// text forms the charge displays show.
namespace NumberText {

// A plain decimal text ("12.5", "-3", ".5", "1e3"; blanks around it allowed) as a finite
// number; nothing for the empty text and for any other text ("abc", "12,5", "inf", "12abc").
std::optional<double> parse(const QString& text);

// An attribute read as a number: the empty (or blank) text reads as 0, a text that is not a
// plain decimal number reads as not-a-number.
double read(const QString& text);

// Exactly two decimals, rounded to the nearest with halves away from zero, taken on the
// number's shortest text (so 2.675 gives "2.68" as it reads); a value that rounds to zero has
// no sign. Not-a-number and infinities give the empty text.
QString fixed(double value);

// The shortest decimal text that reads back as the same double, never in exponent form and
// without trailing zeros: 7.5 gives "7.5", 7 gives "7", 1000000 gives "1000000", 10.0 / 3
// gives "3.3333333333333335". Not-a-number and infinities give the empty text.
QString plain(double value);

} // namespace NumberText
