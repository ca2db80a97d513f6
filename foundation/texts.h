// The contexts our own messages are translated in. Every text a person sees
// that is not one of the system's own Czech texts is written in English in the
// sources and goes through one of these (Qt Linguist: translations/*.ts,
// compiled at build time); the person's locale picks the language at start-up.
// Widgets use their own tr().
#pragma once

#include <QCoreApplication>

namespace hyd {

// The alias file, the sessions and the SQLite backend.
struct DatabaseTexts {
  Q_DECLARE_TR_FUNCTIONS(Database)
};

// The Paradox reader, its import and its cache.
struct ParadoxTexts {
  Q_DECLARE_TR_FUNCTIONS(Paradox)
};

// The scratch databases' lock.
struct LockTexts {
  Q_DECLARE_TR_FUNCTIONS(ScratchLock)
};

// The checks of the billing data (check, "Vyzkoušet").
struct CheckTexts {
  Q_DECLARE_TR_FUNCTIONS(DataCheck)
};

// The script engine, its commands and its page writer.
struct EngineTexts {
  Q_DECLARE_TR_FUNCTIONS(Engine)
};

// Files, paths, settings and programs started.
struct FileTexts {
  Q_DECLARE_TR_FUNCTIONS(Files)
};

// The export run and its file.
struct ExportTexts {
  Q_DECLARE_TR_FUNCTIONS(Export)
};

}  // namespace hyd
