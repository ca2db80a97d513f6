// The export run: selection lines, the engine call, the walk over the result
// with its cross-check, and the file at the end.
#include "exportrun.h"

#include "billingtotals.h"
#include "exportcontrol.h"
#include "exportfile.h"
#include "exportrecords.h"

#include "db/scratchlock.h"
#include "foundation/host.h"
#include "foundation/platformpaths.h"
#include "foundation/regional.h"
#include "foundation/sha256.h"
#include "script/multisql.h"
#include "foundation/texts.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>

#include <exception>
#include <memory>
#include <optional>

namespace hyd {

namespace {

const QString kAdvanceFilter = QStringLiteral("TYP='ZA'");
// The file's bytes go to their hash in pieces of this size.
constexpr qsizetype kHashPiece = 256 * 1024;

// Closes a data set when the walk leaves, on every path.
class CloseOnExit {
 public:
  explicit CloseOnExit(TDataSet& dataSet) : m_dataSet(dataSet) {}
  ~CloseOnExit() {
    try {
      m_dataSet.Close();
    } catch (...) {
      // Closing never matters more than the error that is leaving.
    }
  }
  CloseOnExit(const CloseOnExit&) = delete;
  CloseOnExit& operator=(const CloseOnExit&) = delete;

 private:
  TDataSet& m_dataSet;
};

// Tells the observer that the script runs, and that it has returned on every path.
class ScriptRunningScope {
 public:
  explicit ScriptRunningScope(ExportObserver* observer) : m_observer(observer) {
    if (m_observer) m_observer->ScriptRunning(true);
  }
  ~ScriptRunningScope() {
    if (m_observer) m_observer->ScriptRunning(false);
  }
  ScriptRunningScope(const ScriptRunningScope&) = delete;
  ScriptRunningScope& operator=(const ScriptRunningScope&) = delete;

 private:
  ExportObserver* m_observer;
};

}  // namespace

// The values of one result row that the records and the lookups need.
struct ExportRun::ResultRow {
  QString faktura;
  QString odberatel;
  QVariant odberatelValue;
  QString obdobi;
  QDate obdobiDate;
  QString obec;
  QString vystaveni;
  QString splatnost;
  double kcMD = 0;
  double celkemV = 0;
  double celkemS = 0;
  double hv = 0;
  double dphV = 0;
  double dphS = 0;
  double procV = 0;
  double procS = 0;
  double m3V = 0;
  double m3S = 0;
  QString strVodne;
  QString strStocne;
  QString strHV;
  QString strZalohy;
};

// What the walk's look-ups keep: the positions of the fields it reads from
// the customer and document-row tables (-1 until looked up, once a walk), and
// the advance rows of the last header's invoice and period, read with its VAT
// total and written again as its advance records.
struct ExportRun::Lookups {
  int customerKey = -1, nazev = -1, kontakt = -1, ulice = -1, obec = -1, psc = -1, dic = -1, ico = -1;
  int typ = -1, kcD = -1, kcDDph = -1, procentoDph = -1;
  bool advancesRead = false;  // every value of every advance row was read
  QString advancesInvoice;
  QDate advancesPeriod;
  std::vector<AdvanceValues> advances;
  std::vector<double> otherVats;  // the VAT of the header's other rows, in key order
};

namespace {

// The position of field `name` of an open table, looked up once: raises the
// layer's error naming the field when it is missing.
int FieldAt(TDataSet& table, int& position, const char* name) {
  if (position < 0) {
    const QString field = QString::fromLatin1(name);
    position = table.FieldIndex(field);
    if (position < 0) table.FieldByName(field);  // raises
  }
  return position;
}

}  // namespace

ExportRun::ExportRun(Host& host, ExportObserver* observer) : m_host(host), m_observer(observer) {
  m_q.SetDatabaseName(QStringLiteral("HYD"));
  m_q.SetParamCheck(false);  // ":HYD:PROSALDO" is text, never a parameter
  m_customers.SetDatabaseName(QStringLiteral("HYD"));
  m_customers.SetTableName(QStringLiteral("ADRESAR.DB"));
  m_documentRows.SetDatabaseName(QStringLiteral("HYD-TEMP"));
  m_documentRows.SetTableName(QStringLiteral("PROSALDOU.DB"));  // filtered by each walk of ForDocumentRows
}

ExportRun::~ExportRun() = default;

ExportOutcome ExportRun::Run(QStringList& script, const ExportChoice& choice, const ExportOptions& options) {
  ExportOutcome outcome;

  // An earlier result leaves the browse list before anything else happens.
  m_q.Close();
  m_q.SQL().clear();

  if (choice.confirm && m_host.Ask(ConfirmationQuestion(choice.field), false) != Answer::Yes) return outcome;
  // The scratch tables are this export's from the script to the last record.
  ScratchRunScope scratch([this](const QString& text) { m_host.Notice(text); });

  const std::optional<QString> line = SelectionLine(choice);
  if (!line) return outcome;
  outcome.selectionLine = *line;
  m_keepFileBytes = options.keepFileBytes;
  // Invoices handed over already are exported again only knowingly.
  outcome.earlierExport = EarlierExport(*line);
  if (outcome.earlierExport) {
    if (!options.askBeforeRepeat)
      m_host.Notice(EarlierExportText(choice, *outcome.earlierExport));
    else if (m_host.Ask(RepeatExportQuestion(choice, *outcome.earlierExport), false) != Answer::Yes)
      return outcome;
  }
  PutSelectionLines(script, *line);
  // The engine gets the selection's values (a transport, the lists' values) as
  // data: nothing in them is read as an option item, a token or a comment.
  RunSettings settings;
  QStringList runScript = script;
  PutSelectionLines(runScript, settings.values.MarkLiterals(*line));

  // The script and the walk share one connection per database.
  const DatabaseRun databaseRun;
  RunOutcome run;
  {
    ScriptRunningScope running(m_observer);
    MultiSQL(m_q, runScript, m_host, settings, &run);  // its flag is not needed: the result query tells
  }

  if (!m_q.Active()) {
    // The first statement error of the run tells why, when there was one.
    QString message = ExportTexts::tr("The preparation script left no result to export "
                                     "(its last SELECT failed or did not run).");
    if (!run.firstError.isEmpty()) message += ExportTexts::tr(" The first statement error of the run: ") + run.firstError;
    throw DatabaseError(message);
  }

  // The billing side of the control is read while the file is written.
  BillingFiguresReader billing(*line);

  // The records go to the file as they are made; a file name that cannot be
  // used is reported after the walk, so the records are shown all the same.
  std::unique_ptr<ExportFileWriter> file;
  std::exception_ptr nameError;
  const QDateTime now = options.now.isValid() ? options.now : QDateTime::currentDateTime();
  try {
    outcome.fileName = ExportFileName(options.exportPath, options.addDate, now);
    outcome.nativeFileName = NativePath(outcome.fileName);
    // A name with the moment in it is this run's own: it never replaces another run's file.
    const auto mode = outcome.fileName == options.exportPath ? ExportFileWriter::Mode::Replace
                                                             : ExportFileWriter::Mode::NeverReplace;
    file = std::make_unique<ExportFileWriter>(outcome.nativeFileName, mode);
  } catch (const Error&) {
    nameError = std::current_exception();
  }
  Walk(outcome, file.get());
  if (m_observer) m_observer->WalkFinished();
  if (outcome.rowCount == 0) {
    // An empty export would replace the last one with nothing.
    outcome.status = ExportOutcome::Status::NothingSelected;
    return outcome;
  }
  if (nameError) std::rethrow_exception(nameError);
  if (const int number = file->Commit(); number > 1) {
    outcome.fileName = NumberedExportFileName(outcome.fileName, number);
    outcome.nativeFileName = NumberedExportFileName(outcome.nativeFileName, number);
  }
  // The scratch tables are done with: another export may start while the person reads the message.
  scratch.Release();
  outcome.status = ExportOutcome::Status::Written;
  // The person is told where the file is on this system, not how the setting spells it.
  outcome.message = QStringLiteral("Export by uložen do souboru ") + outcome.nativeFileName;
  m_host.ShowInformation(outcome.message);

  // The file is recorded, then proves itself against the billing data.
  HashWrittenBytes();
  const WrittenFile written{outcome.nativeFileName, now, m_fileSize, m_fileHash->Hex()};
  const QString selection = SelectionText(choice, *line);
  try {
    JournalEntry entry = ExportJournalEntry(m_control, selection, *line, written);
    JournalStore(JournalFile()).Record(entry);
  } catch (const Error& e) {
    outcome.journalError = QCoreApplication::translate("ExportRun", "The export file was written, but it is not "
                                                                    "recorded in the export journal: %1")
                               .arg(e.Message());
    m_host.ShowError(outcome.journalError);
  }
  outcome.control = ExportControlReport(m_control, selection, *line, outcome.log, m_missingCustomers, written,
                                        billing.Figures());
  return outcome;
}

// The positions of the result's fields, looked up once (names without regard to case).
struct ExportRun::Columns {
  explicit Columns(TQuery& q) {
    auto at = [&q](const char* name) {
      const QString field = QString::fromLatin1(name);
      const int index = q.FieldIndex(field);
      if (index < 0) q.FieldByName(field);  // raises the layer's error naming the field
      return index;
    };
    faktura = at("Faktura");
    odberatel = at("Odberatel");
    obdobi = at("Obdobi");
    obec = at("OBEC");
    vystaveni = at("Vystaveni");
    splatnost = at("Splatnost");
    kcMD = at("KcMD");
    celkemV = at("Celkem_V_kc");
    celkemS = at("Celkem_S_kc");
    hv = at("HV");
    dphV = at("Dph_V");
    dphS = at("Dph_S");
    procV = at("ProcPHVodne");
    procS = at("ProcPHStocne");
    m3V = at("Fakt_m3_v");
    m3S = at("Fakt_m3_S");
    strVodne = at("Str_vodne");
    strStocne = at("Str_Stocne");
    strHV = at("Str_HV_Naklady");
    strZalohy = at("Str_Zalohy");
  }
  int faktura, odberatel, obdobi, obec, vystaveni, splatnost, kcMD, celkemV, celkemS, hv, dphV, dphS, procV, procS,
      m3V, m3S, strVodne, strStocne, strHV, strZalohy;
};

void ExportRun::ReadRow(const Columns& c, ResultRow& row, std::optional<QString>& faktura, std::optional<QString>& obdobi) {
  auto text = [this](int index) { return m_q.Fields(index).AsString(); };
  auto number = [this](int index) { return m_q.Fields(index).AsFloat(); };
  row.faktura = faktura ? std::move(*faktura) : text(c.faktura);
  row.odberatel = text(c.odberatel);
  row.odberatelValue = m_q.Fields(c.odberatel).AsVariant();
  row.obdobi = obdobi ? std::move(*obdobi) : text(c.obdobi);
  faktura.reset();
  obdobi.reset();
  row.obdobiDate = m_q.Fields(c.obdobi).AsDate();
  row.obec = text(c.obec);
  row.vystaveni = text(c.vystaveni);
  row.splatnost = text(c.splatnost);
  row.kcMD = number(c.kcMD);
  row.celkemV = number(c.celkemV);
  row.celkemS = number(c.celkemS);
  row.hv = number(c.hv);
  row.dphV = number(c.dphV);
  row.dphS = number(c.dphS);
  row.procV = number(c.procV);
  row.procS = number(c.procS);
  row.m3V = number(c.m3V);
  row.m3S = number(c.m3S);
  row.strVodne = text(c.strVodne);
  row.strStocne = text(c.strStocne);
  row.strHV = text(c.strHV);
  row.strZalohy = text(c.strZalohy);
}

void ExportRun::AddRecord(ExportOutcome& outcome, const QString& invoice) {
  const QString& record = m_record.Text();
  ++outcome.recordCount;
  m_control.AddRecord(invoice, record);
  // The record's bytes go to the file and stay in the one copy kept for "Uložit jako" (when kept).
  const qsizetype start = m_lastFileBytes.size();
  AppendExportRecord(m_lastFileBytes, record);
  m_fileSize += m_lastFileBytes.size() - start;
  if (m_file) m_file->Add(QByteArrayView(m_lastFileBytes).sliced(start));
  if (m_lastFileBytes.size() - m_hashed >= kHashPiece) HashWrittenBytes();
  if (m_observer) m_observer->RecordAdded(record);
  // Characters the file cannot carry were changed in the record: said once per record.
  if (!m_record.Repairs().isEmpty())
    Log(outcome, QStringLiteral("Chyba znak"), RepairLogText(invoice, record.left(1), m_record.Repairs()));
}

void ExportRun::HashWrittenBytes() {
  if (m_lastFileBytes.size() > m_hashed) {
    m_fileHash->Add(m_lastFileBytes.sliced(m_hashed));
    m_hashed = m_lastFileBytes.size();
  }
  if (m_keepFileBytes) return;
  // The buffer is used again: the file does not grow in memory.
  m_lastFileBytes.resize(0);
  m_hashed = 0;
}

void ExportRun::Log(ExportOutcome& outcome, const QString& title, const QString& text) {
  const QString line = title + QLatin1Char(' ') + text;
  outcome.log.append(line);
  if (m_observer) m_observer->LogAdded(line);
}

void ExportRun::Walk(ExportOutcome& outcome, ExportFileWriter* file) {
  // The walk only reads: one read transaction for its many look-ups. The
  // tables close before it ends.
  const DatabaseReadScope reads;
  CloseOnExit closeCustomers(m_customers);
  CloseOnExit closeDocumentRows(m_documentRows);
  struct WalkScope {
    ExportFileWriter*& file;
    std::unique_ptr<Lookups>& lookups;
    ~WalkScope() {
      file = nullptr;
      lookups.reset();
    }
  } walkScope{m_file, m_lookups};
  m_file = file;
  m_lookups = std::make_unique<Lookups>();

  m_q.First();
  m_lastFileBytes.clear();
  m_fileSize = 0;
  m_fileHash = std::make_unique<Sha256Stream>();
  m_hashed = 0;
  m_control.Reset();
  m_missingCustomers.clear();
  const int rowCount = m_q.RecordCount();
  outcome.rowCount = rowCount;
  outcome.recordCount = 0;
  outcome.log.clear();
  outcome.invoiceCount = 0;
  if (m_observer) {
    m_observer->WalkStarted(rowCount);
    m_observer->ProgressChanged(0, rowCount);
  }

  // The window's events are let through at the first and the last row and
  // every tenth of a second between them, not after every row.
  constexpr qint64 kEventsEveryMs = 100;
  QElapsedTimer sinceEvents;
  std::optional<Columns> columns;
  ResultRow row;
  // The next row's invoice and period as read to tell where an invoice ends.
  std::optional<QString> nextFaktura;
  std::optional<QString> nextObdobi;
  QString lastHeaderInvoice;
  double exportTotal = 0;
  while (!m_q.Eof()) {
    if (!columns) columns.emplace(m_q);
    ReadRow(*columns, row, nextFaktura, nextObdobi);
    const int rowNumber = m_q.RecNo();

    if (row.faktura != lastHeaderInvoice) {
      lastHeaderInvoice = row.faktura;
      ++outcome.invoiceCount;
      WriteHeader(outcome, row);
    }
    double rowSum = WriteItems(outcome, row);

    m_q.Next();
    if (!m_q.Eof()) nextFaktura = m_q.Fields(columns->faktura).AsString();
    const bool invoiceEnds = m_q.Eof() || *nextFaktura != row.faktura;
    if (!invoiceEnds) nextObdobi = m_q.Fields(columns->obdobi).AsString();
    const bool periodEnds = invoiceEnds || *nextObdobi != row.obdobi;

    // An invoice's advances follow the items of its last result row, once.
    if (periodEnds) rowSum += WriteAdvances(outcome, row);

    if (m_observer) m_observer->ProgressChanged(rowNumber, rowCount);
    if (!sinceEvents.isValid() || sinceEvents.elapsed() >= kEventsEveryMs || m_q.Eof()) {
      m_host.ProcessEvents();
      sinceEvents.start();
    }

    exportTotal += rowSum;
    if (invoiceEnds) {
      const QString expected = regional::Fixed8_2(row.kcMD);
      const QString written = regional::Fixed8_2(exportTotal);
      if (expected != written)
        Log(outcome, QStringLiteral("Chyba částek "), row.faktura + QLatin1Char(' ') + expected + QStringLiteral(" <> ") + written);
      exportTotal = 0;
    }
  }
}

void ExportRun::WriteHeader(ExportOutcome& outcome, const ResultRow& row) {
  Lookups& at = *m_lookups;
  if (!m_customers.Active()) m_customers.Open();
  if (at.customerKey < 0) {
    if (m_customers.IndexFieldCount() < 1)
      throw DatabaseError(ExportTexts::tr("The customer table ADRESAR.DB has no key to look up a customer number by."));
    at.customerKey = m_customers.FieldIndex(m_customers.IndexFields(0).FieldName());
  }
  m_customers.SetKey();
  m_customers.Fields(at.customerKey).SetValue(row.odberatelValue);
  if (!m_customers.GotoKey()) {
    Log(outcome, QStringLiteral("Chyba"), QStringLiteral("Odběratel ") + row.odberatel + QStringLiteral(" Nenalezen ..."));
    m_missingCustomers[row.odberatel].append(row.faktura);
    return;
  }
  auto customer = [this](int& position, const char* name) {
    return m_customers.Fields(FieldAt(m_customers, position, name)).AsString();
  };
  HeaderValues header;
  header.obdobi = row.obdobi;
  header.faktura = row.faktura;
  header.vystaveni = row.vystaveni;
  header.splatnost = row.splatnost;
  header.kcMD = row.kcMD;
  header.invoiceVatTotal = InvoiceVatTotal(row);
  header.customerCode = CustomerCode(row.obec, row.odberatel);
  header.customer.nazev = customer(at.nazev, "Nazev");
  header.customer.kontakt = customer(at.kontakt, "Kontakt");
  header.customer.ulice = customer(at.ulice, "Ulice");
  header.customer.obec = customer(at.obec, "Obec");
  header.customer.psc = customer(at.psc, "PSC");
  header.customer.dic = customer(at.dic, "DIC");
  header.customer.ico = customer(at.ico, "ICO");
  HeaderRecord(header, m_record);
  AddRecord(outcome, row.faktura);
}

double ExportRun::WriteItems(ExportOutcome& outcome, const ResultRow& row) {
  double sum = 0;
  auto item = [&](ItemKind kind, const ItemValues& values) {
    ItemRecord(kind, values, m_record);
    AddRecord(outcome, row.faktura);
  };
  if (row.celkemV != 0) {
    item(ItemKind::Water, {row.celkemV, row.dphV, row.procV, row.m3V, row.strVodne});
    sum += row.celkemV + row.dphV;
  }
  if (row.celkemS != 0) {
    item(ItemKind::Sewage, {row.celkemS, row.dphS, row.procS, row.m3S, row.strStocne});
    sum += row.celkemS + row.dphS;
  }
  if (row.hv != 0) {
    item(ItemKind::Rounding, {row.hv, 0, 0, 0, row.strHV});
    sum += row.hv;
  }
  return sum;
}

template <typename Visit>
void ExportRun::ForDocumentRows(const QString& filter, const ResultRow& row, Visit visit) {
  m_documentRows.SetFilter(filter);
  m_documentRows.SetFiltered(!filter.isEmpty());
  if (!m_documentRows.Active()) m_documentRows.Open();
  m_documentRows.SetKey();
  m_documentRows.Fields(0).SetValue(row.faktura);
  m_documentRows.Fields(1).SetValue(row.obdobiDate);
  m_documentRows.GotoNearest();
  while (!m_documentRows.Eof() && m_documentRows.Fields(0).AsString() == row.faktura &&
         m_documentRows.Fields(1).AsDate() == row.obdobiDate) {
    visit();
    m_documentRows.Next();
  }
}

double ExportRun::InvoiceVatTotal(const ResultRow& row) {
  Lookups& at = *m_lookups;
  double total = 0;
  auto vat = [&] { return m_documentRows.Fields(FieldAt(m_documentRows, at.kcDDph, "Kc_D_DPH")).AsFloat(); };
  // The advance rows are kept for the invoice's advance records; a value
  // that cannot be read leaves them to be read again there, where its error
  // then stops the walk as it would have.
  at.advances.clear();
  at.advancesRead = true;
  at.advancesInvoice = row.faktura;
  at.advancesPeriod = row.obdobiDate;
  at.otherVats.clear();
  // One walk over the invoice's rows in key order. The advances' VAT
  // (TYP='ZA') is summed first and the other rows' (TYP<>'ZA') after it, each
  // in key order, so the total is the same to the last bit; a row without a
  // type is neither.
  ForDocumentRows(QString(), row, [&] {
    const QVariant type = m_documentRows.Fields(FieldAt(m_documentRows, at.typ, "Typ")).AsVariant();
    if (type.isNull()) return;
    if (type.toString() != QLatin1String("ZA")) {
      at.otherVats.push_back(vat());
      return;
    }
    AdvanceValues advance;
    advance.vat = vat();
    total += advance.vat;
    if (!at.advancesRead) return;
    try {
      advance.amount = m_documentRows.Fields(FieldAt(m_documentRows, at.kcD, "Kc_D")).AsFloat();
      advance.rate = m_documentRows.Fields(FieldAt(m_documentRows, at.procentoDph, "Procento_DPH")).AsFloat();
      at.advances.push_back(advance);
    } catch (const Error&) {
      at.advancesRead = false;
    }
  });
  for (const double other : at.otherVats) total += other;
  return total;
}

double ExportRun::WriteAdvances(ExportOutcome& outcome, const ResultRow& row) {
  Lookups& at = *m_lookups;
  double sum = 0;
  auto write = [&](AdvanceValues advance) {
    advance.costCentre = row.strZalohy;
    AdvanceRecord(advance, m_record);
    AddRecord(outcome, row.faktura);
    sum += advance.amount + advance.vat;
  };
  if (at.advancesRead && at.advancesInvoice == row.faktura && at.advancesPeriod == row.obdobiDate) {
    for (const AdvanceValues& advance : at.advances) write(advance);
    return sum;
  }
  ForDocumentRows(kAdvanceFilter, row, [&] {
    AdvanceValues advance;
    advance.amount = m_documentRows.Fields(FieldAt(m_documentRows, at.kcD, "Kc_D")).AsFloat();
    advance.vat = m_documentRows.Fields(FieldAt(m_documentRows, at.kcDDph, "Kc_D_DPH")).AsFloat();
    advance.rate = m_documentRows.Fields(FieldAt(m_documentRows, at.procentoDph, "Procento_DPH")).AsFloat();
    write(advance);
  });
  return sum;
}

}  // namespace hyd
