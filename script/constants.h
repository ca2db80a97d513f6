// The run's constants list: parallel lists of upper-case names and text values;
// "<NAME>" in a line is replaced by the value.
#pragma once

#include <QString>
#include <QStringList>

namespace hyd {

struct ConstantsList {
  QStringList names;   // upper case
  QStringList values;
};

}  // namespace hyd
