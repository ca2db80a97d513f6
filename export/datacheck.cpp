// The checks of the billing data (see datacheck.h).
#include "datacheck.h"

#include "db/aliasprobe.h"
#include "db/paradox_import.h"
#include "db/scratchlock.h"
#include "foundation/errors.h"
#include "foundation/regional.h"
#include "foundation/texts.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <optional>

namespace hyd {

namespace {

// Runs the read-only checks behind a DataCheckResult. CheckData puts HYD first and hands each
// alias to a Checker, which appends one CheckItem per finding to the result it holds by reference.
// For the billing alias the Checker goes from reachability to each required table and its fields,
// then to the newest period and, for Paradox, the code page of the customer names. Scratch aliases
// are checked for a writable location and a free lock instead. Besides the items, the checks fill
// dataUsable, newestPeriod and the code-page verdict, which ExportCanRun and WhatToDo read
// afterwards.
const QString kBillingAlias = QStringLiteral("HYD");
const QString kCustomerTable = QStringLiteral("ADRESAR");
const QString kCustomerName = QStringLiteral("Nazev");
const QString kInvoiceTable = QStringLiteral("PROSALDO");
const QString kPeriodField = QStringLiteral("Obdobi");

// Names that read as Latin letters at least this often are taken as right;
// another code page is named when it reads this much more of them.
constexpr double kGoodShare = 0.9;
// Worked example: a share of 0.50 in use against 0.80 elsewhere fails, since 0.80 ≥ 0.50 + 0.1. A
// share of 0.85 against 0.90 is not clearly better, and only warns because 0.85 < 0.9.
constexpr double kClearlyBetter = 0.1;

// Rounds to a whole percent: 0.876 gives qRound(87.6) = 88, shown as "88 %".
QString Percent(double share) { return QString::number(qRound(share * 100)) + QStringLiteral(" %"); }

// Collects findings into one DataCheckResult held by reference, so the result must outlive the
// Checker. Every Add appends, so the lines keep the order in which the checks ran.
class Checker {
 public:
  explicit Checker(DataCheckResult& result) : m_result(result) {}

  void Add(const QString& alias, const QString& subject, CheckStatus status, const QString& detail,
           const QString& advice = {}) {
    m_result.items.push_back({alias, subject, status, detail, advice});
  }

  // Scratch aliases branch off before any reachability test, so they are never probed as data. An
  // unreachable alias fails only when it is HYD and merely warns otherwise, and only HYD gets
  // advice. An Error while listing the tables of a reachable alias also becomes a failed line.
  void CheckAlias(const AliasDescription& alias) {
    const AliasProbe probe(alias);
    const QString kind = alias.IsParadox() ? CheckTexts::tr("Paradox folder %1").arg(alias.paradoxFolder)
                                           : CheckTexts::tr("SQLite file %1").arg(alias.file);
    const bool billing = alias.name.compare(kBillingAlias, Qt::CaseInsensitive) == 0;
    if (alias.scratch) {
      CheckScratch(alias, kind);
      return;
    }
    if (!probe.Reachable()) {
      Add(alias.name, CheckTexts::tr("reachable"), billing ? CheckStatus::Failed : CheckStatus::Warning, probe.Problem(),
          billing ? UnreachableAdvice(alias) : QString());
      return;
    }
    try {
      const QStringList tables = probe.TableNames();
      Add(alias.name, CheckTexts::tr("reachable"), CheckStatus::Ok,
          CheckTexts::tr("%1, %n table(s)", nullptr, static_cast<int>(tables.size())).arg(kind));
      // The table checks run only for HYD. The cache state is looked at only for Paradox aliases,
      // whose cache file is alias.file.
      if (billing) CheckBillingData(probe);
      if (alias.IsParadox()) CheckCache(alias);
    } catch (const Error& e) {
      Add(alias.name, CheckTexts::tr("reachable"), CheckStatus::Failed, e.Message(),
          CheckTexts::tr("Make the data readable, or choose other data in the settings."));
    }
  }

  // With no alias file (the default databases), the advice points to the window and demo data.
  // Otherwise it names the alias's section and the file, with paradox= or path= depending on the
  // alias kind.
  QString UnreachableAdvice(const AliasDescription& alias) const {
    if (m_result.aliasFile.isEmpty())
      return CheckTexts::tr("Choose the billing data in the window (its first page, or \"Nastavení\"), or make demo "
                            "data with \"hyd_to_ledgra demo-data\".");
    if (alias.IsParadox())
      return CheckTexts::tr("Choose the folder that holds the billing program's tables (PROSALDO.DB, ADRESAR.DB, ...) in "
                            "the settings, or correct paradox= of [%1] in %2.")
          .arg(alias.name, m_result.aliasFile);
    return CheckTexts::tr("Choose the billing database in the settings, or correct path= of [%1] in %2; demo data are "
                          "made by \"hyd_to_ledgra demo-data\".")
        .arg(alias.name, m_result.aliasFile);
  }

  // CheckData calls this for a HYD or scratch alias absent from the list; the scratch case gets
  // its own advice.
  void MissingAlias(const QString& name, bool scratch) {
    Add(name, CheckTexts::tr("alias"), CheckStatus::Failed,
        CheckTexts::tr("The alias %1 is not defined in %2.").arg(name, m_result.aliasFile),
        scratch ? CheckTexts::tr("Add a section [%1] with path= of a SQLite file for the scratch tables, or save the "
                                 "billing data in the settings, which adds it.")
                      .arg(name)
                : CheckTexts::tr("Choose the billing data in the settings, or add a section [%1] to %2.")
                      .arg(name, m_result.aliasFile));
  }

 private:
  // Each required table gets one line. A table that cannot be read, is absent or lacks fields
  // marks the data unusable and is left out of found. dataUsable is set only here, so it stays
  // false when HYD was unreachable and this never ran.
  void CheckBillingData(const AliasProbe& probe) {
    const AliasDescription& alias = probe.alias();
    bool usable = true;
    // Keyed by the required name, not table->name, so the later lookups by kInvoiceTable and
    // kCustomerTable match whatever case the probe reports.
    std::map<QString, ProbedTable> found;
    QList<int> codePages;  // one entry per table: its header's code page
    for (const RequiredTable& required : RequiredBillingTables()) {
      const QString name = QString::fromLatin1(required.table);
      std::optional<ProbedTable> table;
      try {
        table = probe.Table(name);
      } catch (const Error& e) {
        Add(alias.name, name, CheckStatus::Failed, e.Message(),
            CheckTexts::tr("Repair the table in the billing program, or copy it again from a backup."));
        usable = false;
        continue;
      }
      if (!table) {
        Add(alias.name, name, CheckStatus::Failed,
            alias.IsParadox() ? CheckTexts::tr("missing: the folder %1 holds no table %2.DB").arg(alias.paradoxFolder, name)
                              : CheckTexts::tr("missing: the database %1 holds no table %2").arg(alias.file, name),
            CheckTexts::tr("Choose the folder or file that holds all billing tables (%1).").arg(RequiredNames()));
        usable = false;
        continue;
      }
      QStringList missing;
      // Field names are compared case-insensitively. All missing fields are collected first, so
      // one line names them together.
      for (const char* field : required.fields)
        if (!table->fields.contains(QString::fromLatin1(field), Qt::CaseInsensitive)) missing.append(QString::fromLatin1(field));
      if (!missing.isEmpty()) {
        Add(alias.name, table->name, CheckStatus::Failed,
            CheckTexts::tr("lacks the field(s) %1 that the export reads").arg(missing.join(QStringLiteral(", "))),
            CheckTexts::tr("These are not the HYD billing program's tables, or of another version of it."));
        usable = false;
        continue;
      }
      Add(alias.name, table->name, CheckStatus::Ok, CheckTexts::tr("%n record(s)", nullptr, static_cast<int>(table->records)));
      found.emplace(name, *table);
      // A header code page of 0 gives no vote.
      if (table->codePage != 0) codePages.append(table->codePage);
    }
    m_result.dataUsable = usable;
    // The newest period is looked for only when PROSALDO passed. The code page is checked only for
    // Paradox, where the table headers carry one.
    if (found.count(kInvoiceTable)) CheckNewestPeriod(probe);
    if (alias.IsParadox()) CheckCodePage(probe, found, codePages);
  }

  void CheckNewestPeriod(const AliasProbe& probe) {
    const QString alias = probe.alias().name;
    QString newest;
    try {
      newest = probe.MaxValue(kInvoiceTable, kPeriodField);
    } catch (const Error& e) {
      Add(alias, CheckTexts::tr("newest period"), CheckStatus::Failed, e.Message(),
          CheckTexts::tr("Repair the table in the billing program, or copy it again from a backup."));
      m_result.dataUsable = false;
      return;
    }
    // The first ten characters are parsed as an ISO yyyy-MM-dd date. Text that does not parse is
    // shown as it came.
    const QDate date = QDate::fromString(newest.left(10), Qt::ISODate);
    // No period only warns and leaves dataUsable as it was: an empty invoice table is readable,
    // just with nothing to export.
    if (newest.isEmpty()) {
      Add(alias, CheckTexts::tr("newest period"), CheckStatus::Warning,
          CheckTexts::tr("no invoice has a period: there is nothing to export yet"));
      return;
    }
    m_result.newestPeriod = date.isValid() ? regional::DateText(date) : newest;
    Add(alias, CheckTexts::tr("newest period"), CheckStatus::Ok, m_result.newestPeriod);
  }

  void CheckCodePage(const AliasProbe& probe, const std::map<QString, ProbedTable>& found, const QList<int>& codePages) {
    const AliasDescription& alias = probe.alias();
    CodePageVerdict& verdict = m_result.codePage;
    // The code page most tables' headers give.
    std::map<int, int> votes;
    for (int page : codePages) ++votes[page];
    // The map iterates pages in ascending order, and a page replaces the leader only with strictly
    // more votes, so ties go to the lower page. For example, {852, 1250} yields 852 and {1250,
    // 1250, 852} yields 1250. No votes leaves fromHeaders at 0.
    int most = 0;
    for (const auto& [page, count] : votes) {
      if (count <= most) continue;
      most = count;
      verdict.fromHeaders = page;
    }
    const auto customers = found.find(kCustomerTable);
    // Without a complete ADRESAR nothing more is judged, and looked stays false.
    if (customers == found.end()) return;
    // A code page set for the alias wins over ADRESAR's own header; 0 from both means the names
    // cannot be decoded at all.
    verdict.inUse = alias.codePage != 0 ? alias.codePage : customers->second.codePage;
    const QString subject = CheckTexts::tr("code page");
    if (verdict.inUse == 0) {
      Add(alias.name, subject, CheckStatus::Failed,
          CheckTexts::tr("the header of %1 tells no code page its text could be read in").arg(customers->second.file),
          CheckTexts::tr("Choose the code page in the settings (codepage= in the alias file)."));
      m_result.dataUsable = false;
      return;
    }
    std::vector<CodePageReading> readings;
    try {
      // Reads up to kNameSampleSize names once for each candidate code page.
      readings = probe.ReadInEachCodePage(kCustomerTable, kCustomerName, kNameSampleSize);
    } catch (const Error& e) {
      Add(alias.name, subject, CheckStatus::Failed, e.Message(),
          CheckTexts::tr("Repair the table in the billing program, or copy it again from a backup."));
      m_result.dataUsable = false;
      return;
    }
    verdict.looked = true;
    const CodePageReading* current = nullptr;
    for (const CodePageReading& reading : readings)
      if (reading.codePage == verdict.inUse) current = &reading;
    if (!current) {  // a code page of several bytes a character: shown, not judged
      verdict.sample = probe.TextSample(kCustomerTable, kCustomerName, kNameSampleSize, verdict.inUse);
      verdict.share = ReadingOf(verdict.inUse, verdict.sample).share;
      Add(alias.name, subject, CheckStatus::Note, CheckTexts::tr("%1; the names are not judged").arg(verdict.inUse));
      return;
    }
    verdict.sample = current->sample;
    verdict.share = current->share;
    // The first reading is taken as the best one and is compared with the reading for the page in
    // use.
    const CodePageReading& best = readings.front();
    const QString names = CheckTexts::tr("%1 of %n customer name(s) read as Czech or Latin letters", nullptr,
                                         static_cast<int>(current->sample.size()))
                              .arg(Percent(current->share));
    const QString origin = alias.codePage != 0 ? CheckTexts::tr("%1 (set for the alias)").arg(verdict.inUse)
                                               : CheckTexts::tr("%1 (from the table headers)").arg(verdict.inUse);
    // Four outcomes. A good share with the page in use also being best is ok. Another page at
    // least 0.1 better fails and is stored in likely. A low share without a clearly better page
    // warns. Otherwise the result is ok. Example: 0.92 in use against 0.95 elsewhere reaches the
    // last branch, since 0.95 < 1.02 and 0.92 ≥ 0.9.
    if (current->share >= kGoodShare && best.codePage == verdict.inUse) {
      Add(alias.name, subject, CheckStatus::Ok, QStringLiteral("%1: %2").arg(origin, names));
    } else if (best.codePage != verdict.inUse && best.share >= current->share + kClearlyBetter) {
      verdict.likely = best.codePage;
      verdict.likelyShare = best.share;
      Add(alias.name, subject, CheckStatus::Failed,
          CheckTexts::tr("%1: only %2; code page %3 reads %4 of them (e.g. \"%5\")")
              .arg(origin, names)
              .arg(best.codePage)
              .arg(Percent(best.share), ExampleName(best)),
          CheckTexts::tr("Choose code page %1 in the settings (codepage=%1 in [%2] of the alias file).")
              .arg(best.codePage)
              .arg(alias.name));
    } else if (current->share < kGoodShare) {
      Add(alias.name, subject, CheckStatus::Warning, QStringLiteral("%1: %2").arg(origin, names),
          CheckTexts::tr("Look at the names in the settings; if they are garbled, choose the code page that shows "
                         "them right."));
    } else {
      Add(alias.name, subject, CheckStatus::Ok, QStringLiteral("%1: %2").arg(origin, names));
    }
  }

  // A name with letters beyond ASCII, as the code page reads it (the first name when none has any).
  static QString ExampleName(const CodePageReading& reading) {
    // Looks for a character at or above code point 128. For an empty sample, value(0) yields an
    // empty QString instead of reading out of range.
    for (const QString& name : reading.sample)
      for (QChar c : name)
        if (c.unicode() >= 128) return name;
    return reading.sample.value(0);
  }

  // Only the counts of fresh, stale and absent tables are reported, always as a note, so the cache
  // state never blocks an export.
  void CheckCache(const AliasDescription& alias) {
    const QString subject = CheckTexts::tr("cache");
    const paradox::CacheState state =
        paradox::FolderCache::State(alias.file, paradox::Folder(alias.paradoxFolder), alias.codePage);
    if (!state.exists) {
      Add(alias.name, subject, CheckStatus::Note,
          CheckTexts::tr("not made yet (%1): the first export reads every table it needs, which may take a while")
              .arg(state.file));
      return;
    }
    Add(alias.name, subject, CheckStatus::Note,
        CheckTexts::tr("%1: %2 up to date, %3 changed since (read again at the next use), %4 not read yet")
            .arg(state.file)
            .arg(state.fresh.size())
            .arg(state.stale.size())
            .arg(state.absent.size()));
  }

  // The checks run in order and stop at the first failure: Paradox kind, a path that exists but is
  // no file, a missing parent folder, then no write permission on the folder or the existing file.
  // A file not made yet passes when its folder is writable. The lock is looked at only after the
  // location passed.
  void CheckScratch(const AliasDescription& alias, const QString& kind) {
    if (alias.IsParadox()) {
      Add(alias.name, CheckTexts::tr("scratch"), CheckStatus::Failed,
          CheckTexts::tr("%1 is a Paradox folder, which is read-only here").arg(alias.paradoxFolder),
          CheckTexts::tr("Give [%1] a path= of a SQLite file (it is made at the first export).").arg(alias.name));
      return;
    }
    const QFileInfo file(alias.file);
    const QFileInfo folder(file.absolutePath());
    const QString subject = CheckTexts::tr("scratch folder");
    if (file.exists() && !file.isFile()) {
      Add(alias.name, subject, CheckStatus::Failed, CheckTexts::tr("%1 is not a database file").arg(alias.file),
          CheckTexts::tr("Choose another scratch location in the settings."));
      return;
    }
    if (!folder.isDir()) {
      Add(alias.name, subject, CheckStatus::Failed, CheckTexts::tr("the folder %1 does not exist").arg(folder.filePath()),
          CheckTexts::tr("Create the folder, or choose another scratch location in the settings."));
      return;
    }
    if (!folder.isWritable() || (file.exists() && !file.isWritable())) {
      Add(alias.name, subject, CheckStatus::Failed,
          CheckTexts::tr("%1 cannot be written (no permission)").arg(file.exists() ? alias.file : folder.filePath()),
          CheckTexts::tr("Choose a scratch location you may write to (the default is %1).").arg(TSession::DefaultAliasFolder()));
      return;
    }
    Add(alias.name, subject, CheckStatus::Ok,
        file.exists() ? CheckTexts::tr("%1, writable").arg(kind)
                      : CheckTexts::tr("%1, made at the first export (its folder is writable)").arg(kind));
    // An empty holder means the lock is free. Otherwise the holder text is shown and the failed
    // line blocks ExportCanRun.
    const QString holder = db::ScratchLockHolder(alias.file);
    if (holder.isEmpty()) {
      Add(alias.name, CheckTexts::tr("lock"), CheckStatus::Ok, CheckTexts::tr("free"));
    } else {
      Add(alias.name, CheckTexts::tr("lock"), CheckStatus::Failed,
          CheckTexts::tr("held by another export (%1)").arg(holder),
          CheckTexts::tr("Wait until that export ends, then run the check again."));
    }
  }

  // Gives the required table names joined by ", ", in the order RequiredBillingTables lists them,
  // for the missing-table advice.
  static QString RequiredNames() {
    QStringList names;
    for (const RequiredTable& table : RequiredBillingTables()) names.append(QString::fromLatin1(table.table));
    return names.join(QStringLiteral(", "));
  }

  DataCheckResult& m_result;
};

}  // namespace

// Built once, on the first call, as a function-local static and returned by reference. The table
// names are also the keys CheckBillingData stores its findings under.
const std::vector<RequiredTable>& RequiredBillingTables() {
  // What export/preparation.sql copies and joins, and what the export run
  // looks up (customers in ADRESAR, advances in PROSALDOU).
  static const std::vector<RequiredTable> tables = {
      {"PROSALDO",
       {"Faktura", "Obdobi", "Davka", "Druh", "Obec", "Odberatel", "Vystaveni", "Splatnost", "KcMD", "UcetHV", "KcHV",
        "DatumPosledniMan", "Transport", "ProcPHVodne", "ProcPHStocne", "ZALOHA1_ZAKLAD_KC", "ZALOHA1_DPH_KC"}},
      {"PROSALDOU", {"Doklad", "Obdobi", "Typ", "Kc_D", "Kc_D_DPH", "Procento_DPH", "Ucet_D"}},
      {"ODECTY",
       {"Davka", "Obdobi_odectu", "Datum_fakturace", "Cislo_faktury", "Statistika", "Cyklus", "Sazba_PS", "Sazba_V",
        "Sazba_S", "Fakt_jed_PS", "Fakt_m3_v", "Fakt_m3_s", "Celkem_PS_Kc", "DPH_PS", "Celkem_V_Kc", "Celkem_S_Kc",
        "Dph_V", "Dph_S", "CelkemDPH_VS_Kc", "HaleroveVyrovnani", "Zaloha_Kc"}},
      {"GHISTORY", {"Davka", "Obdobi", "Den_fakturace", "Den_zdan_pl"}},
      {"STATISTIKA",
       {"Kod", "Procento_DPH", "Popis", "Ucet_MD", "Dal_Vodne", "Dal_Vodne_DPH", "Dal_Stocne", "Dal_Stocne_DPH",
        "Dal_Pronajem_VDM", "Dal_Pronajem_VDM_DPH", "Dal_HV", "Dal_Vodne_PAUSAL", "Dal_Vodne_DPH_PAUSAL",
        "Dal_Stocne_PAUSAL", "Dal_Stocne_DPH_PAUSAL"}},
      {"STREDISK",
       {"Obec", "Str_Vodne", "Str_Vodne_DPH", "Str_Stocne", "Str_Stocne_DPH", "Str_Pronajem", "Str_Pronajem_DPH",
        "Str_HV_Naklady", "Str_HV_Vynosy", "Str_Pom", "Str_Pom_DPH", "Str_Zalohy"}},
      {"ADRESAR", {"Odberatel", "Nazev", "Kontakt", "Ulice", "Obec", "PSC", "DIC", "ICO"}},
  };
  return tables;
}

// Any failed line blocks the export. With none, dataUsable decides, and it is true only when every
// required HYD table was complete.
bool DataCheckResult::ExportCanRun() const {
  for (const CheckItem& item : items)
    if (item.status == CheckStatus::Failed) return false;
  return dataUsable;
}

// Advice of Ok and Note lines is ignored; a repeated advice text is kept once, at its first
// position.
QStringList DataCheckResult::WhatToDo() const {
  QStringList advice;
  for (const CheckItem& item : items)
    if ((item.status == CheckStatus::Failed || item.status == CheckStatus::Warning) && !item.advice.isEmpty() &&
        !advice.contains(item.advice))
      advice.append(item.advice);
  return advice;
}

// The missing-alias lines come first, before any alias is probed. The scratch test accepts any
// alias flagged scratch, whatever its name.
DataCheckResult CheckData(const std::vector<AliasDescription>& aliases, const QString& aliasFile) {
  DataCheckResult result;
  result.aliasFile = aliasFile;
  Checker checker(result);
  bool billing = false;
  bool scratch = false;
  for (const AliasDescription& alias : aliases) {
    billing = billing || alias.name.compare(kBillingAlias, Qt::CaseInsensitive) == 0;
    scratch = scratch || alias.scratch;
  }
  if (!billing) checker.MissingAlias(kBillingAlias, false);
  if (!scratch) checker.MissingAlias(QStringLiteral("HYD-TEMP"), true);
  // HYD first, then the others as the file names them.
  std::vector<AliasDescription> ordered = aliases;
  // Moves every alias named HYD, in any case, to the front and keeps the others in the order
  // given.
  std::stable_partition(ordered.begin(), ordered.end(), [](const AliasDescription& alias) {
    return alias.name.compare(kBillingAlias, Qt::CaseInsensitive) == 0;
  });
  for (const AliasDescription& alias : ordered) checker.CheckAlias(alias);
  return result;
}

DataCheckResult CheckSessionData() {
  TSession& session = TSession::Instance();
  std::vector<AliasDescription> aliases;
  QString aliasFile;
  try {
    aliasFile = session.AliasFileInUse();
    for (const QString& name : session.AliasNames()) aliases.push_back(session.Alias(name));
  } catch (const Error& e) {
    // A fresh result with one line and no alias name; dataUsable stays false, so ExportCanRun
    // answers false.
    DataCheckResult result;
    result.items.push_back({QString(), CheckTexts::tr("alias file"), CheckStatus::Failed, e.Message(),
                            CheckTexts::tr("Correct the alias file, or choose the billing data in the settings.")});
    return result;
  }
  return CheckData(aliases, aliasFile);
}

QString StatusText(CheckStatus status) {
  switch (status) {
    case CheckStatus::Ok: return CheckTexts::tr("ok");
    case CheckStatus::Note: return CheckTexts::tr("note");
    case CheckStatus::Warning: return CheckTexts::tr("warning");
    case CheckStatus::Failed: return CheckTexts::tr("failed");
  }
  // Reached only for a value outside the four enumerators.
  return {};
}

}  // namespace hyd
