// Water-meter columns: meter numbers of the billing data are text, but old
// scripts declare and compare them as numbers. Before every statement the
// engine turns such declarations into CHAR(20) and puts compared values in
// quotes.
#pragma once

#include "workingcopy.h"

#include <QString>
#include <QStringList>

namespace hyd {

// The text with the value that starts at the 1-based `position` in single
// quotes: a "'" inserted there, the closing "'" before the first blank or ")"
// from two characters further on, or at the end.
QString QuoteValueAt(const QString& text, int position);

// The two replacements made in the query's SQL at the start of a run.
void RewriteWaterMeterQueryText(QStringList& sql);

// The rewriting of one pass over the working copy, for the word "VODOMĚR"
// (pass 0) or "VODOMER" (pass 1).
void RewriteWaterMeterPass(WorkingCopy& copy, const QString& word, int pass);

// Both passes over the working copy, only when it holds the word in any case.
void RewriteWaterMeterColumns(WorkingCopy& copy);

}  // namespace hyd
