// Built only by the layout test: a source of a library below ui/ that includes
// a widget header must not compile.
#include <QtWidgets/QWidget>
