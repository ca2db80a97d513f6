// Stands in for Qt Widgets' global header on the include path of the libraries
// below ui/, so that any widget header included there stops the build.
#error "A widget header below ui/: only ui/ and app/ may use Qt Widgets."
