// The token scanners and the bracket-token pass on any line.
#include "fuzzsupport.h"

#include "script/substitution.h"
#include "script/tokenscanners.h"

#include <QDateTime>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  const QString text = fuzz::Text(data, size);
  StripBlanksUpper(text);
  StripLeadingBlanksUpper(text);
  BracketToken(text);
  BraceToken(text);
  BracketName(text);
  // Names are taken until the text stays as it is (a "]" with no "[" before
  // it gives a name but takes nothing).
  for (QString (*take)(QString&) : {TakeBracketName, TakeBraceName}) {
    QString taken = text;
    for (qsizetype before = -1; taken.size() != before;) {
      before = taken.size();
      take(taken);
    }
  }
  for (int index = -1; index <= 3; ++index) {
    CopyText(text, index, 5);
    QString deleted = text;
    DeleteText(deleted, index, 2);
  }
  static const BracketValues values =
      CurrentBracketValues(QDateTime(QDate(2026, 3, 31), QTime(13, 45, 7)), QStringLiteral("/opt/program/"));
  ReplaceBracketTokensInLine(text, values);
  IsIncludeLine(text);
  IncludeFileName(text);
  return 0;
}
