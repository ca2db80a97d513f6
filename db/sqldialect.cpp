// The translator of the old SQL dialect: walks the tokens of one statement and
// writes the SQLite statement, keeping track of table positions, parenthesis
// levels, comparisons and the top-level clauses (see sqldialect.h for the rules).
#include "sqldialect.h"

#include "foundation/errors.h"
#include "foundation/texts.h"

#include <QSet>

namespace hyd::sqldialect {

namespace {

// Words after which a word is no table alias.
const QSet<QString>& ClauseKeywords() {
  static const QSet<QString> words = {
      QStringLiteral("WHERE"),   QStringLiteral("SET"),       QStringLiteral("GROUP"),   QStringLiteral("ORDER"),
      QStringLiteral("HAVING"),  QStringLiteral("LEFT"),      QStringLiteral("RIGHT"),   QStringLiteral("FULL"),
      QStringLiteral("INNER"),   QStringLiteral("OUTER"),     QStringLiteral("CROSS"),   QStringLiteral("NATURAL"),
      QStringLiteral("JOIN"),    QStringLiteral("ON"),        QStringLiteral("USING"),   QStringLiteral("VALUES"),
      QStringLiteral("SELECT"),  QStringLiteral("UNION"),     QStringLiteral("EXCEPT"),  QStringLiteral("INTERSECT"),
      QStringLiteral("LIMIT"),   QStringLiteral("WINDOW"),    QStringLiteral("AS"),      QStringLiteral("INDEXED"),
      QStringLiteral("NOT"),     QStringLiteral("DEFAULT"),   QStringLiteral("RETURNING"), QStringLiteral("FROM"),
      QStringLiteral("INTO"),    QStringLiteral("OR"),        QStringLiteral("AND"),
  };
  return words;
}

const QSet<QString>& AggregateFunctions() {
  static const QSet<QString> words = {QStringLiteral("COUNT"), QStringLiteral("SUM"),   QStringLiteral("MIN"),
                                      QStringLiteral("MAX"),   QStringLiteral("AVG"),   QStringLiteral("TOTAL"),
                                      QStringLiteral("GROUP_CONCAT")};
  return words;
}

bool IsComparison(const Token* t) {
  if (!t || t->kind != TokenKind::Punct) return false;
  static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                    QStringLiteral("=="), QStringLiteral("<"),  QStringLiteral(">"),
                                    QStringLiteral("<="), QStringLiteral(">=")};
  return ops.contains(t->text);
}

bool IsWord(const Token* t, const char* upper) {
  return t && t->kind == TokenKind::Word && t->value.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

bool IsPunct(const Token* t, const char* text) {
  return t && t->kind == TokenKind::Punct && t->text == QLatin1String(text);
}

QString StringLiteral(const QString& value) {
  QString quoted = value;
  quoted.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

enum class Function { None, Substring, Extract };

struct Frame {
  bool expectTable = false;    // the next name is a table
  bool fromList = false;       // inside FROM/JOIN: a comma introduces another table
  bool afterTable = false;     // the previous item was a table: a plain word is its alias
  bool aliasNeedsAs = false;   // UPDATE/DELETE target: the alias gets AS
  bool inList = false;         // IN ( ... ) list
  bool betweenPending = false; // BETWEEN seen, its AND not yet
  bool tableSubquery = false;  // this parenthesis stands in a table position
  bool columnNames = false;    // CREATE TABLE's definitions or key list, INSERT's column list
  Function function = Function::None;
  bool extractPartSeen = false;
};

class Translator {
 public:
  Translator(const QString& text, const TranslateOptions& options)
      : m_text(text), m_options(options), m_tokens(Tokenize(text)) {
    m_sigOf.assign(m_tokens.size(), -1);
    for (int i = 0; i < static_cast<int>(m_tokens.size()); ++i) {
      if (m_tokens[i].kind == TokenKind::Space) continue;
      m_sigOf[i] = static_cast<int>(m_sig.size());
      m_sig.push_back(i);
    }
  }

  Translation TranslateStatement() {
    if (m_sig.empty()) throw DatabaseError(DatabaseTexts::tr("The SQL statement is empty."));
    m_result.kind = DetectKind();
    int start = 0;
    if (m_result.kind == StatementKind::CreateIndex) {
      start = CreateIndexHead();
    } else if (m_result.kind == StatementKind::DropIndex) {
      DropIndex();
      return m_result;
    }
    m_dropBehaviour = DropBehaviour();
    Walk(start);
    Finish();
    return m_result;
  }

  QString TranslateCondition() {
    m_result.kind = StatementKind::Other;
    Walk(0);
    return m_out.trimmed();
  }

 private:
  // ---- token access -------------------------------------------------------

  const Token* Sig(int k) const {
    return k >= 0 && k < static_cast<int>(m_sig.size()) ? &m_tokens[m_sig[k]] : nullptr;
  }
  int SigIndexOf(int tokenIndex) const { return m_sigOf[tokenIndex]; }

  [[noreturn]] void Fail(const Token& at, const QString& what) const {
    int line = 1;
    int column = 1;
    for (int i = 0; i < at.offset; ++i) {
      if (m_text.at(i) == QLatin1Char('\n')) {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw DatabaseError(DatabaseTexts::tr("Cannot read the SQL statement: %1 at line %2, column %3.\nStatement:\n%4")
                            .arg(what)
                            .arg(line)
                            .arg(column)
                            .arg(m_text));
  }

  StatementKind DetectKind() const {
    const Token* first = Sig(0);
    const Token* second = Sig(1);
    const Token* third = Sig(2);
    if (IsWord(first, "SELECT") || IsWord(first, "WITH") || IsPunct(first, "(")) return StatementKind::Select;
    if (IsWord(first, "INSERT") || IsWord(first, "REPLACE")) return StatementKind::Insert;
    if (IsWord(first, "UPDATE")) return StatementKind::Update;
    if (IsWord(first, "DELETE")) return StatementKind::Delete;
    if (IsWord(first, "CREATE")) {
      if (IsWord(second, "TABLE") || ((IsWord(second, "TEMP") || IsWord(second, "TEMPORARY")) && IsWord(third, "TABLE")))
        return StatementKind::CreateTable;
      if (IsWord(second, "INDEX") || (IsWord(second, "UNIQUE") && IsWord(third, "INDEX")))
        return StatementKind::CreateIndex;
    }
    if (IsWord(first, "DROP")) {
      if (IsWord(second, "TABLE")) return StatementKind::DropTable;
      if (IsWord(second, "INDEX")) return StatementKind::DropIndex;
    }
    return StatementKind::Other;
  }

  // "DROP TABLE T CASCADE", "DROP VIEW V RESTRICT": SQLite knows neither word
  // and keeps no dependencies that they could steer; the significant token of
  // the word, which the walk leaves out, or -1.
  int DropBehaviour() const {
    if (!IsWord(Sig(0), "DROP") || !(IsWord(Sig(1), "TABLE") || IsWord(Sig(1), "VIEW"))) return -1;
    int last = static_cast<int>(m_sig.size()) - 1;
    if (IsPunct(Sig(last), ";")) --last;
    return last > 2 && (IsWord(Sig(last), "CASCADE") || IsWord(Sig(last), "RESTRICT")) ? last : -1;
  }

  // ---- tables ---------------------------------------------------------------

  QString SchemaFor(const QString& alias) {
    if (alias.isEmpty()) return {};
    for (const QString& own : m_options.ownAliases)
      if (own.compare(alias, Qt::CaseInsensitive) == 0) return {};
    const QString schema = SchemaName(alias);
    bool known = false;
    for (const QString& a : m_result.attachAliases) known = known || SchemaName(a) == schema;
    if (!known) m_result.attachAliases.append(alias);
    return schema;
  }

  // Reads a table name starting at significant token k; returns the index of
  // its last significant token. schema/table receive the SQLite names.
  int ReadTableName(int k, QString& schema, QString& table) {
    const Token* t = Sig(k);
    QString alias;
    if (t->kind == TokenKind::AliasPrefix) {
      alias = t->value;
      const int nextToken = m_sig[k] + 1;
      if (nextToken >= static_cast<int>(m_tokens.size()) || m_tokens[nextToken].kind == TokenKind::Space ||
          !(m_tokens[nextToken].kind == TokenKind::Word || m_tokens[nextToken].kind == TokenKind::QuotedName ||
            m_tokens[nextToken].kind == TokenKind::String))
        Fail(*t, DatabaseTexts::tr("a table name must follow \"%1\"").arg(t->text));
      ++k;
      t = Sig(k);
    }
    if (t->kind == TokenKind::Word) {
      table = t->value;
      // "NAME.DB": the ending goes. Only when written without blanks.
      const Token* dot = Sig(k + 1);
      const Token* ext = Sig(k + 2);
      if (IsPunct(dot, ".") && IsWord(ext, "DB") && m_sig[k + 1] == m_sig[k] + 1 && m_sig[k + 2] == m_sig[k] + 2)
        k += 2;
    } else if (t->kind == TokenKind::QuotedName || t->kind == TokenKind::String) {
      const TableName parsed = ParseTableName(t->value);
      if (!parsed.alias.isEmpty()) {
        if (!alias.isEmpty()) Fail(*t, DatabaseTexts::tr("the table name %1 names a second alias").arg(t->text));
        alias = parsed.alias;
      }
      table = parsed.name;
    } else {
      Fail(*t, DatabaseTexts::tr("a table name is expected instead of \"%1\"").arg(t->text));
    }
    if (table.trimmed().isEmpty()) Fail(*t, DatabaseTexts::tr("the table name is empty"));
    schema = SchemaFor(alias);
    return k;
  }

  // ---- CREATE INDEX / DROP INDEX -------------------------------------------

  int CreateIndexHead() {
    int k = 1;
    bool unique = false;
    if (IsWord(Sig(k), "UNIQUE")) {
      unique = true;
      ++k;
    }
    ++k;  // INDEX
    if (IsWord(Sig(k), "IF") && IsWord(Sig(k + 1), "NOT") && IsWord(Sig(k + 2), "EXISTS")) k += 3;
    const Token* name = Sig(k);
    if (!name || !(name->kind == TokenKind::Word || name->kind == TokenKind::QuotedName))
      Fail(name ? *name : m_tokens.back(), DatabaseTexts::tr("an index name is expected"));
    m_result.index = name->value;
    ++k;
    if (!IsWord(Sig(k), "ON")) Fail(Sig(k) ? *Sig(k) : m_tokens.back(), DatabaseTexts::tr("ON is expected"));
    ++k;
    if (!Sig(k)) Fail(m_tokens.back(), DatabaseTexts::tr("a table name is expected"));
    k = ReadTableName(k, m_result.schema, m_result.table);
    const QString indexObject = IndexObjectName(m_result.table, m_result.index);
    m_out = QStringLiteral("CREATE %1INDEX %2 ON %3")
                .arg(unique ? QStringLiteral("UNIQUE ") : QString(),
                     QualifiedTable(m_result.schema, indexObject), QuoteIdentifier(m_result.table));
    if (!IsPunct(Sig(k + 1), "(")) Fail(Sig(k + 1) ? *Sig(k + 1) : m_tokens.back(), DatabaseTexts::tr("the column list is missing"));
    return m_sig[k] + 1;
  }

  void DropIndex() {
    int k = 2;
    QString ifExists;
    if (IsWord(Sig(k), "IF") && IsWord(Sig(k + 1), "EXISTS")) {
      ifExists = QStringLiteral("IF EXISTS ");
      k += 2;
    }
    const Token* t = Sig(k);
    if (!t) Fail(m_tokens.back(), DatabaseTexts::tr("an index name is expected"));
    // Forms: [:A:]T.I   [:A:]T.DB.I   "T.DB".I   I
    int last = k;
    const Token* dot = Sig(k + 1);
    if (t->kind == TokenKind::AliasPrefix || IsPunct(dot, ".")) {
      last = ReadTableName(k, m_result.schema, m_result.table);
      if (!IsPunct(Sig(last + 1), ".")) Fail(*Sig(last), DatabaseTexts::tr("\"table.index\" is expected"));
      const Token* index = Sig(last + 2);
      if (!index || !(index->kind == TokenKind::Word || index->kind == TokenKind::QuotedName))
        Fail(*Sig(last + 1), DatabaseTexts::tr("an index name is expected"));
      m_result.index = index->value;
      last += 2;
      m_result.sql = QStringLiteral("DROP INDEX %1%2")
                         .arg(ifExists, QualifiedTable(m_result.schema, IndexObjectName(m_result.table, m_result.index)));
    } else if (t->kind == TokenKind::Word || t->kind == TokenKind::QuotedName) {
      m_result.index = t->value;  // without table: the database layer looks it up
    } else {
      Fail(*t, DatabaseTexts::tr("an index name is expected"));
    }
    const Token* rest = Sig(last + 1);
    if (rest && !(IsPunct(rest, ";") && !Sig(last + 2))) Fail(*rest, DatabaseTexts::tr("unexpected text after the index name"));
  }

  // ---- the walk ---------------------------------------------------------------

  void Emit(const QString& text) { m_out += text; }

  void Walk(int startToken) {
    m_frames.assign(1, Frame{});
    const int first = m_sig.empty() ? 0 : m_sig.front();
    for (int i = startToken; i < static_cast<int>(m_tokens.size()); ++i) {
      const Token& t = m_tokens[i];
      if (t.kind == TokenKind::Space) {
        if (i > first || startToken > 0) Emit(t.value.isEmpty() ? t.text : t.value);
        continue;
      }
      const int k = SigIndexOf(i);
      i = m_sig[Step(k)];
    }
    if (m_frames.size() > 1) Fail(m_tokens.back(), DatabaseTexts::tr("a \")\" is missing"));
    EndGroupCapture();
  }

  // Handles significant token k; returns the last significant token it consumed.
  int Step(int k) {
    if (k == m_dropBehaviour) return k;
    const Token& t = *Sig(k);
    Frame& f = m_frames.back();
    const bool afterTable = f.afterTable;
    f.afterTable = false;
    const int depth = static_cast<int>(m_frames.size()) - 1;

    if (f.expectTable) {
      if (t.kind == TokenKind::Word &&
          (IsWord(&t, "IF") || IsWord(&t, "NOT") || IsWord(&t, "EXISTS") || IsWord(&t, "ONLY"))) {
        Emit(t.text);
        return k;
      }
      f.expectTable = false;
      if (t.kind == TokenKind::Word || t.kind == TokenKind::QuotedName || t.kind == TokenKind::String ||
          t.kind == TokenKind::AliasPrefix)
        return EmitTable(k, depth, f.fromList);
      if (IsPunct(&t, "(")) {
        if (depth == 0 && f.fromList) m_topTables += 2;  // a sub-select is no single table
        m_nextParenTableSubquery = true;
      }
    } else if (t.kind == TokenKind::AliasPrefix) {
      return EmitTable(k, depth, false);
    }

    switch (t.kind) {
      case TokenKind::Word:
        return StepWord(k, t, afterTable, depth);
      case TokenKind::Number:
        Emit(t.text);
        return k;
      case TokenKind::String:
      case TokenKind::QuotedName:
        StepLiteral(k, t);
        return k;
      case TokenKind::Punct:
        StepPunct(k, t, depth, afterTable);
        return k;
      default:
        Emit(t.text);
        return k;
    }
  }

  int EmitTable(int k, int depth, bool inFromList) {
    QString schema;
    QString table;
    const int last = ReadTableName(k, schema, table);
    Emit(QualifiedTable(schema, table));
    Frame& f = m_frames.back();
    f.afterTable = true;
    if (m_result.table.isEmpty() &&
        (m_result.kind == StatementKind::CreateTable || m_result.kind == StatementKind::DropTable ||
         m_result.kind == StatementKind::Insert || m_result.kind == StatementKind::Update ||
         m_result.kind == StatementKind::Delete)) {
      m_result.schema = schema;
      m_result.table = table;
    }
    if (depth == 0 && inFromList) {
      ++m_topTables;
      m_liveSchema = schema;
      m_liveTable = table;
      m_liveAliasPending = true;
    }
    return last;
  }

  int StepWord(int k, const Token& t, bool afterTable, int depth) {
    Frame& f = m_frames.back();
    const QString upper = t.value.toUpper();
    const Token* next = Sig(k + 1);
    const Token* prev = Sig(k - 1);

    if (afterTable && !ClauseKeywords().contains(upper)) {
      // A table alias.
      if (f.aliasNeedsAs) Emit(QStringLiteral("AS "));
      f.aliasNeedsAs = false;
      EmitWord(t);
      if (m_liveAliasPending && depth == 0) m_liveAlias = t.value;
      m_liveAliasPending = false;
      return k;
    }
    if (afterTable && upper == QLatin1String("AS")) {
      f.aliasNeedsAs = false;
      Emit(t.text);
      f.afterTable = true;  // the alias follows
      return k;
    }
    m_liveAliasPending = false;

    if (f.function == Function::Substring && (upper == QLatin1String("FROM") || upper == QLatin1String("FOR"))) {
      Emit(QStringLiteral(","));
      return k;
    }
    if (f.function == Function::Extract) {
      if (!f.extractPartSeen) {
        static const QHash<QString, QString> formats = {
            {QStringLiteral("YEAR"), QStringLiteral("'%Y'")},   {QStringLiteral("MONTH"), QStringLiteral("'%m'")},
            {QStringLiteral("DAY"), QStringLiteral("'%d'")},    {QStringLiteral("HOUR"), QStringLiteral("'%H'")},
            {QStringLiteral("MINUTE"), QStringLiteral("'%M'")}, {QStringLiteral("SECOND"), QStringLiteral("'%S'")}};
        if (!formats.contains(upper)) Fail(t, DatabaseTexts::tr("EXTRACT cannot take \"%1\"").arg(t.text));
        Emit(formats.value(upper));
        f.extractPartSeen = true;
        return k;
      }
      if (upper == QLatin1String("FROM")) {
        Emit(QStringLiteral(","));
        return k;
      }
    }

    if (upper == QLatin1String("SUBSTRING") && IsPunct(next, "(")) {
      Emit(QStringLiteral("substr"));
      m_nextParenFunction = Function::Substring;
      return k;
    }
    if (upper == QLatin1String("EXTRACT") && IsPunct(next, "(")) {
      Emit(QStringLiteral("CAST(strftime"));
      m_nextParenFunction = Function::Extract;
      return k;
    }
    if (depth == 0 && AggregateFunctions().contains(upper) && IsPunct(next, "(")) m_aggregate = true;

    if (upper == QLatin1String("FROM")) {
      f.expectTable = true;
      f.fromList = true;
      if (m_result.kind == StatementKind::Delete && depth == 0) f.aliasNeedsAs = true;
    } else if (upper == QLatin1String("JOIN")) {
      f.expectTable = true;
      f.fromList = true;
      if (depth == 0) m_topJoin = true;
    } else if (upper == QLatin1String("INTO")) {
      f.expectTable = true;
      f.fromList = false;
    } else if (upper == QLatin1String("UPDATE") && k == 0) {
      f.expectTable = true;
      f.aliasNeedsAs = true;
    } else if (upper == QLatin1String("TABLE") &&
               (IsWord(prev, "CREATE") || IsWord(prev, "DROP") || IsWord(prev, "ALTER") || IsWord(prev, "TEMP") ||
                IsWord(prev, "TEMPORARY"))) {
      f.expectTable = true;
    } else if (upper == QLatin1String("BETWEEN")) {
      f.betweenPending = true;
    } else if (upper == QLatin1String("AND") && f.betweenPending) {
      f.betweenPending = false;
      m_betweenAnd = k;
    } else if (upper == QLatin1String("IN") && IsPunct(next, "(")) {
      m_nextParenInList = true;
    } else if (ClauseKeywords().contains(upper) && upper != QLatin1String("AS") && upper != QLatin1String("NOT") &&
               upper != QLatin1String("OR") && upper != QLatin1String("AND") && upper != QLatin1String("DEFAULT")) {
      f.fromList = false;
      f.aliasNeedsAs = false;
    }

    if (depth == 0) TopLevelClause(k, upper, next);

    EmitWord(t);

    if (depth == 0 && upper == QLatin1String("SELECT") && m_selectOffset < 0) {
      m_selectOffset = static_cast<int>(m_out.size());
      if (IsWord(next, "DISTINCT") || IsWord(next, "ALL")) m_distinct = true;
    }
    if (depth == 0 && k == 0 && upper == QLatin1String("INSERT")) {
      m_insertOffset = static_cast<int>(m_out.size());
      m_insertHasConflictClause = IsWord(next, "OR");
    }
    if (depth == 0 && upper == QLatin1String("BY") && IsWord(prev, "GROUP") && m_groupStart < 0) {
      m_groupStart = static_cast<int>(m_out.size());
    }
    return k;
  }

  void EmitWord(const Token& t) {
    if (t.value.contains(QLatin1Char('#')))
      Emit(QuoteIdentifier(t.value));
    else
      Emit(t.text);
  }

  // Bookkeeping of the clauses of the top-level statement (before the word is emitted).
  void TopLevelClause(int k, const QString& upper, const Token* next) {
    const bool endsGroup = upper == QLatin1String("HAVING") || upper == QLatin1String("ORDER") ||
                           upper == QLatin1String("LIMIT") || upper == QLatin1String("UNION") ||
                           upper == QLatin1String("EXCEPT") || upper == QLatin1String("INTERSECT") ||
                           upper == QLatin1String("WINDOW");
    if (endsGroup) EndGroupCapture();
    if (upper == QLatin1String("GROUP") && IsWord(next, "BY")) m_grouped = true;
    if (upper == QLatin1String("ORDER") && IsWord(next, "BY")) m_ordered = true;
    if (upper == QLatin1String("HAVING")) m_grouped = true;
    if (upper == QLatin1String("UNION") || upper == QLatin1String("EXCEPT") || upper == QLatin1String("INTERSECT"))
      m_compound = true;
    if (upper == QLatin1String("LIMIT") && m_limitOffset < 0) m_limitOffset = static_cast<int>(m_out.size());
    (void)k;
  }

  void EndGroupCapture() {
    if (m_groupStart >= 0 && m_groupEnd < 0) m_groupEnd = static_cast<int>(m_out.size());
  }

  void StepLiteral(int k, const Token& t) {
    const Token* prev = Sig(k - 1);
    const Token* next = Sig(k + 1);
    const Frame& f = m_frames.back();
    if (t.kind == TokenKind::QuotedName &&
        (IsPunct(prev, ".") || IsWord(prev, "AS") || (f.columnNames && (IsPunct(prev, "(") || IsPunct(prev, ","))))) {
      Emit(QuoteIdentifier(t.value));
      return;
    }
    const bool compared = IsComparison(prev) || IsComparison(next) || IsWord(prev, "BETWEEN") ||
                          (m_betweenAnd >= 0 && m_betweenAnd == k - 1) || f.inList;
    if (compared) {
      const QString iso = IsoDateLiteral(t.value);
      if (!iso.isEmpty()) {
        Emit(StringLiteral(iso));
        return;
      }
    }
    Emit(t.kind == TokenKind::String ? t.text : StringLiteral(t.value));
  }

  void StepPunct(int k, const Token& t, int depth, bool afterTable) {
    Frame& f = m_frames.back();
    if (t.text == QLatin1String("(")) {
      Frame inner;
      const bool tableKind = m_result.kind == StatementKind::CreateTable || m_result.kind == StatementKind::Insert;
      const Token* prev = Sig(k - 1);
      inner.columnNames = (tableKind && depth == 0 && afterTable) ||
                          (m_result.kind == StatementKind::CreateIndex && depth == 0 && !m_indexColumnsSeen) ||
                          (f.columnNames && m_result.kind == StatementKind::CreateTable &&
                           (IsWord(prev, "KEY") || IsWord(prev, "UNIQUE")));
      inner.function = m_nextParenFunction;
      inner.inList = m_nextParenInList;
      inner.tableSubquery = m_nextParenTableSubquery;
      m_nextParenFunction = Function::None;
      m_nextParenInList = false;
      m_nextParenTableSubquery = false;
      if (m_result.kind == StatementKind::CreateIndex && depth == 0) m_indexColumnsSeen = true;
      m_frames.push_back(inner);
      Emit(t.text);
      return;
    }
    m_nextParenFunction = Function::None;
    m_nextParenInList = false;
    m_nextParenTableSubquery = false;
    if (t.text == QLatin1String(")")) {
      if (m_frames.size() < 2) Fail(t, DatabaseTexts::tr("there is a \")\" without \"(\""));
      const Frame closed = m_frames.back();
      m_frames.pop_back();
      Emit(closed.function == Function::Extract ? QStringLiteral(") AS INTEGER)") : t.text);
      if (closed.tableSubquery) m_frames.back().afterTable = true;
      return;
    }
    if (t.text == QLatin1String(",")) {
      if (f.fromList) f.expectTable = true;
      Emit(t.text);
      return;
    }
    if (t.text == QLatin1String(";")) {
      if (Sig(k + 1)) Fail(*Sig(k + 1), DatabaseTexts::tr("only one statement can run at a time; text follows the \";\""));
      if (depth > 0) Fail(t, DatabaseTexts::tr("a \")\" is missing before \";\""));
      return;  // a closing ";" is dropped
    }
    Emit(t.text);
  }

  // ---- after the walk ---------------------------------------------------------

  void Finish() {
    QString sql = m_out;
    const bool select = m_result.kind == StatementKind::Select;
    if (select && m_groupStart >= 0 && !m_ordered && !m_compound) {
      const QString terms = sql.mid(m_groupStart, m_groupEnd - m_groupStart).trimmed();
      if (m_limitOffset >= 0)
        sql.insert(m_limitOffset, QStringLiteral("ORDER BY ") + terms + QStringLiteral("\n"));
      else
        sql = sql.trimmed() + QStringLiteral("\nORDER BY ") + terms;
    }
    m_result.sql = sql.trimmed();
    if (m_result.kind == StatementKind::Insert && m_insertOffset >= 0) {
      m_result.sqlIgnoringKeyViolations =
          m_insertHasConflictClause ? m_result.sql
                                    : (m_out.left(m_insertOffset) + QStringLiteral(" OR IGNORE") + m_out.mid(m_insertOffset))
                                          .trimmed();
    }
    if (select && m_topTables == 1 && !m_topJoin && !m_grouped && !m_distinct && !m_compound && !m_aggregate &&
        m_selectOffset >= 0) {
      m_result.singleTable = true;
      m_result.schema = m_liveSchema;
      m_result.table = m_liveTable;
      const QString qualifier =
          m_liveAlias.isEmpty() ? QualifiedTable(m_liveSchema, m_liveTable) : QuoteIdentifier(m_liveAlias);
      m_result.liveSql = (m_out.left(m_selectOffset) + QLatin1Char(' ') + qualifier +
                          QStringLiteral(".rowid AS \"hyd$rowid\",") + m_out.mid(m_selectOffset))
                             .trimmed();
    }
  }

  const QString& m_text;
  const TranslateOptions& m_options;
  std::vector<Token> m_tokens;
  std::vector<int> m_sig;    // token indexes of the significant tokens
  std::vector<int> m_sigOf;  // token index -> significant index, -1 for blanks
  QString m_out;
  Translation m_result;
  std::vector<Frame> m_frames;

  Function m_nextParenFunction = Function::None;
  bool m_nextParenInList = false;
  bool m_nextParenTableSubquery = false;
  int m_betweenAnd = -1;
  int m_dropBehaviour = -1;
  bool m_indexColumnsSeen = false;

  // top level
  int m_selectOffset = -1;
  int m_insertOffset = -1;
  bool m_insertHasConflictClause = false;
  int m_groupStart = -1;
  int m_groupEnd = -1;
  int m_limitOffset = -1;
  bool m_grouped = false;
  bool m_ordered = false;
  bool m_compound = false;
  bool m_distinct = false;
  bool m_aggregate = false;
  bool m_topJoin = false;
  int m_topTables = 0;
  QString m_liveSchema;
  QString m_liveTable;
  QString m_liveAlias;
  bool m_liveAliasPending = false;
};

}  // namespace

Translation Translate(const QString& statement, const TranslateOptions& options) {
  Translator translator(statement, options);
  return translator.TranslateStatement();
}

QString TranslateCondition(const QString& condition, const TranslateOptions& options) {
  Translator translator(condition, options);
  return translator.TranslateCondition();
}

}  // namespace hyd::sqldialect
