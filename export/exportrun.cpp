// The export run: selection lines, the engine call, the walk over the result
// with its cross-check, and the file at the end.
#include "exportrun.h"

#include "exportfile.h"
#include "exportrecords.h"

#include "foundation/host.h"
#include "foundation/platformpaths.h"
#include "foundation/regional.h"
#include "script/multisql.h"

#include <QDate>

namespace hyd {

namespace {

const QString kAdvanceFilter = QStringLiteral("TYP='ZA'");
const QString kOtherRowsFilter = QStringLiteral("TYP<>'ZA'");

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

ExportRun::ExportRun(Host& host, ExportObserver* observer) : m_host(host), m_observer(observer) {
  m_q.SetDatabaseName(QStringLiteral("HYD"));
  m_q.SetParamCheck(false);  // ":HYD:PROSALDO" is text, never a parameter
  m_customers.SetDatabaseName(QStringLiteral("HYD"));
  m_customers.SetTableName(QStringLiteral("ADRESAR.DB"));
  m_documentRows.SetDatabaseName(QStringLiteral("HYD-TEMP"));
  m_documentRows.SetTableName(QStringLiteral("PROSALDOU.DB"));
  m_documentRows.SetFilter(kAdvanceFilter);
  m_documentRows.SetFiltered(true);
}

ExportRun::~ExportRun() = default;

ExportOutcome ExportRun::Run(QStringList& script, const ExportChoice& choice, const ExportOptions& options) {
  ExportOutcome outcome;

  // An earlier result leaves the browse list before anything else happens.
  m_q.Close();
  m_q.SQL().clear();

  if (choice.confirm && m_host.Ask(ConfirmationQuestion(choice.field), false) != Answer::Yes) return outcome;

  const std::optional<QString> line = SelectionLine(choice);
  if (!line) return outcome;
  outcome.selectionLine = *line;
  PutSelectionLines(script, *line);

  {
    ScriptRunningScope running(m_observer);
    MultiSQL(m_q, script, m_host);  // its flag is not needed: the result query tells
  }

  Walk(outcome);
  m_lastFileBytes = ExportFileBytes(outcome.records);
  if (m_observer) m_observer->WalkFinished();

  const QDateTime now = options.now.isValid() ? options.now : QDateTime::currentDateTime();
  outcome.fileName = ExportFileName(options.exportPath, options.addDate, now);
  outcome.nativeFileName = NativePath(outcome.fileName);
  WriteExportFileBytes(outcome.nativeFileName, m_lastFileBytes);
  outcome.status = ExportOutcome::Status::Written;
  // The person is told where the file is on this system, not how the setting spells it.
  outcome.message = QStringLiteral("Export by uložen do souboru ") + outcome.nativeFileName;
  m_host.ShowInformation(outcome.message);
  return outcome;
}

ExportRun::ResultRow ExportRun::ReadRow() {
  auto text = [this](const char* name) { return m_q.FieldByName(QString::fromLatin1(name)).AsString(); };
  auto number = [this](const char* name) { return m_q.FieldByName(QString::fromLatin1(name)).AsFloat(); };
  ResultRow row;
  row.faktura = text("Faktura");
  row.odberatel = text("Odberatel");
  row.odberatelValue = m_q.FieldByName(QStringLiteral("Odberatel")).AsVariant();
  row.obdobi = text("Obdobi");
  row.obdobiDate = m_q.FieldByName(QStringLiteral("Obdobi")).AsDateTime().date();
  row.obec = text("OBEC");
  row.vystaveni = text("Vystaveni");
  row.splatnost = text("Splatnost");
  row.kcMD = number("KcMD");
  row.celkemV = number("Celkem_V_kc");
  row.celkemS = number("Celkem_S_kc");
  row.hv = number("HV");
  row.dphV = number("Dph_V");
  row.dphS = number("Dph_S");
  row.procV = number("ProcPHVodne");
  row.procS = number("ProcPHStocne");
  row.m3V = number("Fakt_m3_v");
  row.m3S = number("Fakt_m3_S");
  row.strVodne = text("Str_vodne");
  row.strStocne = text("Str_Stocne");
  row.strHV = text("Str_HV_Naklady");
  row.strZalohy = text("Str_Zalohy");
  return row;
}

void ExportRun::AddRecord(ExportOutcome& outcome, const QString& record) {
  outcome.records.append(record);
  if (m_observer) m_observer->RecordAdded(record);
}

void ExportRun::Log(ExportOutcome& outcome, const QString& title, const QString& text) {
  const QString line = title + QLatin1Char(' ') + text;
  outcome.log.append(line);
  if (m_observer) m_observer->LogAdded(line);
}

void ExportRun::Walk(ExportOutcome& outcome) {
  if (!m_q.Active())
    throw DatabaseError(QStringLiteral("Přípravný skript nezanechal žádný výsledek k exportu "
                                       "(jeho poslední SELECT selhal nebo neproběhl)."));
  CloseOnExit closeCustomers(m_customers);
  CloseOnExit closeDocumentRows(m_documentRows);

  m_q.First();
  m_lastFileBytes.clear();
  const int rowCount = m_q.RecordCount();
  outcome.rowCount = rowCount;
  outcome.records.clear();
  outcome.log.clear();
  outcome.invoiceCount = 0;
  if (m_observer) {
    m_observer->WalkStarted(rowCount);
    m_observer->ProgressChanged(0, rowCount);
  }

  QString lastHeaderInvoice;
  double exportTotal = 0;
  while (!m_q.Eof()) {
    const ResultRow row = ReadRow();
    const int rowNumber = m_q.RecNo();

    if (row.faktura != lastHeaderInvoice) {
      lastHeaderInvoice = row.faktura;
      ++outcome.invoiceCount;
      WriteHeader(outcome, row);
    }
    double rowSum = WriteItems(outcome, row);

    m_q.Next();
    const bool invoiceEnds = m_q.Eof() || m_q.FieldByName(QStringLiteral("Faktura")).AsString() != row.faktura;
    const bool periodEnds = invoiceEnds || m_q.FieldByName(QStringLiteral("Obdobi")).AsString() != row.obdobi;

    // An invoice's advances follow the items of its last result row, once.
    if (periodEnds) rowSum += WriteAdvances(outcome, row);

    if (m_observer) m_observer->ProgressChanged(rowNumber, rowCount);
    m_host.ProcessEvents();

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
  if (!m_customers.Active()) m_customers.Open();
  if (m_customers.IndexFieldCount() < 1)
    throw DatabaseError(QStringLiteral("Tabulka odběratelů ADRESAR.DB nemá klíč, podle kterého by se dalo hledat číslo odběratele."));
  const QString keyField = m_customers.IndexFields(0).FieldName();
  m_customers.SetKey();
  m_customers.FieldByName(keyField).SetValue(row.odberatelValue);
  if (!m_customers.GotoKey()) {
    Log(outcome, QStringLiteral("Chyba"), QStringLiteral("Odběratel ") + row.odberatel + QStringLiteral(" Nenalezen ..."));
    return;
  }
  auto customer = [this](const char* name) { return m_customers.FieldByName(QString::fromLatin1(name)).AsString(); };
  HeaderValues header;
  header.obdobi = row.obdobi;
  header.faktura = row.faktura;
  header.vystaveni = row.vystaveni;
  header.splatnost = row.splatnost;
  header.kcMD = row.kcMD;
  header.invoiceVatTotal = InvoiceVatTotal(row);
  header.customerCode = CustomerCode(row.obec, row.odberatel);
  header.customer.nazev = customer("Nazev");
  header.customer.kontakt = customer("Kontakt");
  header.customer.ulice = customer("Ulice");
  header.customer.obec = customer("Obec");
  header.customer.psc = customer("PSC");
  header.customer.dic = customer("DIC");
  header.customer.ico = customer("ICO");
  AddRecord(outcome, HeaderRecord(header));
}

double ExportRun::WriteItems(ExportOutcome& outcome, const ResultRow& row) {
  double sum = 0;
  if (row.celkemV != 0) {
    AddRecord(outcome, ItemRecord(ItemKind::Water, {row.celkemV, row.dphV, row.procV, row.m3V, row.strVodne}));
    sum += row.celkemV + row.dphV;
  }
  if (row.celkemS != 0) {
    AddRecord(outcome, ItemRecord(ItemKind::Sewage, {row.celkemS, row.dphS, row.procS, row.m3S, row.strStocne}));
    sum += row.celkemS + row.dphS;
  }
  if (row.hv != 0) {
    AddRecord(outcome, ItemRecord(ItemKind::Rounding, {row.hv, 0, 0, 0, row.strHV}));
    sum += row.hv;
  }
  return sum;
}

template <typename Visit>
void ExportRun::ForDocumentRows(const QString& filter, const ResultRow& row, Visit visit) {
  m_documentRows.SetFilter(filter);
  m_documentRows.SetFiltered(true);
  if (!m_documentRows.Active()) m_documentRows.Open();
  m_documentRows.SetKey();
  m_documentRows.Fields(0).SetValue(row.faktura);
  m_documentRows.Fields(1).SetValue(row.obdobiDate);
  m_documentRows.GotoNearest();
  while (!m_documentRows.Eof() && m_documentRows.Fields(0).AsString() == row.faktura &&
         m_documentRows.Fields(1).AsDateTime().date() == row.obdobiDate) {
    visit();
    m_documentRows.Next();
  }
}

double ExportRun::InvoiceVatTotal(const ResultRow& row) {
  double total = 0;
  auto addVat = [this, &total] { total += m_documentRows.FieldByName(QStringLiteral("Kc_D_DPH")).AsFloat(); };
  ForDocumentRows(kAdvanceFilter, row, addVat);
  ForDocumentRows(kOtherRowsFilter, row, addVat);
  return total;
}

double ExportRun::WriteAdvances(ExportOutcome& outcome, const ResultRow& row) {
  double sum = 0;
  ForDocumentRows(kAdvanceFilter, row, [&] {
    AdvanceValues advance;
    advance.amount = m_documentRows.FieldByName(QStringLiteral("Kc_D")).AsFloat();
    advance.vat = m_documentRows.FieldByName(QStringLiteral("Kc_D_DPH")).AsFloat();
    advance.rate = m_documentRows.FieldByName(QStringLiteral("Procento_DPH")).AsFloat();
    advance.costCentre = row.strZalohy;
    AddRecord(outcome, AdvanceRecord(advance));
    sum += advance.amount + advance.vat;
  });
  return sum;
}

}  // namespace hyd
