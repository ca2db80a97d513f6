// Number texts of the grid's footer: the old toolkit's picture formats for
// floats ("##########", "#,##0.00", …) and the general form without one.
#pragma once

#include <QString>

namespace hyd {

// `value` in the picture `format`: "0" a digit always shown, "#" a digit shown
// when significant, "." the regional decimal separator (and the number of
// decimals), "," anywhere in the integer part groups thousands; other
// characters are copied. Only the first ";"-section is used. A value that
// rounds to zero under a picture without any "0" gives "" (as "#" does).
// An empty format gives the general float form (regional::FloatText).
QString FormatFloat(const QString& format, double value);

}  // namespace hyd
