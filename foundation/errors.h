// The program's error types. Every layer reports failures as exceptions that
// carry a message text meant for a person; the texts are shown as they stand.
#pragma once

#include <QString>

#include <stdexcept>

namespace hyd {

class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message)
      : std::runtime_error(message.toStdString()), m_message(message) {}
  const QString& Message() const noexcept { return m_message; }

 private:
  QString m_message;
};

// A failure of the database layer: an engine message, an unknown alias, a missing table.
class DatabaseError : public Error {
 public:
  using Error::Error;
};

// A table, view, index, trigger or column that the database does not hold
// (the one statement error that a script's DROP may meet without harm).
class MissingObjectError : public DatabaseError {
 public:
  using DatabaseError::DatabaseError;
};

// A script path that cannot be mapped onto this file system (an unknown drive letter).
class PathError : public Error {
 public:
  using Error::Error;
};

// A script that cannot be run as written: a missing include file, a step whose
// implementation is not available, a nesting that would never end.
class ScriptError : public Error {
 public:
  using Error::Error;
};

}  // namespace hyd
