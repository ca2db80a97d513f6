// The translator of the old SQL dialect: the statement kinds, table names and
// index statements, and the walk that writes the SQLite statement token by
// token, keeping track of table positions, parenthesis levels and the
// top-level clauses (see sqldialect.h for the rules). Expressions inside the
// walk are handled in sqldialect_expressions.cpp.
#include "sqldialect_private.h"

#include "foundation/errors.h"
#include "foundation/texts.h"

#include <QCoreApplication>

namespace hyd::sqldialect {

namespace detail {

// The words that close a table reference: after a table name StepWord takes any other word as the
// table's alias, and StructuralWord lets all of them except AS, NOT, OR, AND and DEFAULT end a
// FROM list. The set is built once, on the first call.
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

// Only the eight comparison operators count; a null or non-punctuation token is no comparison.
// PlainLiteral uses this to decide whether a literal next to it is turned into a date.
bool IsComparison(const Token* t) {
  if (!t || t->kind != TokenKind::Punct) return false;
  static const QSet<QString> ops = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("!="),
                                    QStringLiteral("=="), QStringLiteral("<"),  QStringLiteral(">"),
                                    QStringLiteral("<="), QStringLiteral(">=")};
  return ops.contains(t->text);
}

// Compares the token's value, not its text, ignoring case; a null token (no token at that place)
// gives false, so callers may pass Sig(k + 1) without checking.
bool IsWord(const Token* t, const char* upper) {
  return t && t->kind == TokenKind::Word && t->value.compare(QLatin1String(upper), Qt::CaseInsensitive) == 0;
}

// The token must match the whole of `text`, not only a prefix. For example, a "<=" token tested
// against "<" fails because `text` ends after one character, and a "<" token tested against "<="
// fails because `text` goes on.
bool IsPunct(const Token* t, const char* text) {
  if (!t || t->kind != TokenKind::Punct) return false;
  // Punctuation is one or two characters.
  const qsizetype size = t->text.size();
  return t->text.at(0) == QLatin1Char(text[0]) &&
         (size == 1 ? text[1] == '\0' : text[1] != '\0' && t->text.at(1) == QLatin1Char(text[1]) && text[2] == '\0');
}

// m_sig lists the indices of the significant (non-space) tokens, m_sigOf maps each token back to
// its place in m_sig (-1 for spaces), and m_upper holds each significant word in upper case. For
// example, tokens [SELECT, space, a] give m_sig {0, 2} and m_sigOf {0, -1, 1}.
Translator::Translator(const QString& text, const TranslateOptions& options)
    : m_text(text), m_options(options), m_tokens(Tokenize(text)) {
  m_sigOf.assign(m_tokens.size(), -1);
  for (int i = 0; i < static_cast<int>(m_tokens.size()); ++i) {
    if (m_tokens[i].kind == TokenKind::Space) continue;
    m_sigOf[i] = static_cast<int>(m_sig.size());
    m_sig.push_back(i);
    m_upper.push_back(m_tokens[i].kind == TokenKind::Word ? m_tokens[i].value.toUpper() : QString());
  }
  // The output is usually somewhat longer than the input (quoting, AS, qualifiers); this only
  // reserves capacity and sets no limit.
  m_out.reserve(text.size() + text.size() / 4 + 16);
  m_frames.reserve(8);
  m_slots.reserve(32);
  // One slot per fixed type, at the index of its value.
  for (int type = 0; type <= static_cast<int>(ValueType::Timestamp); ++type)
    m_slots.push_back(Slot{static_cast<ValueType>(type), true, -1, -1, -1, {}, -1});
  // Runs last, after the significant-token tables it reads have been filled.
  MatchParens();
}

// A statement that holds only blanks is refused. DROP INDEX is handled completely by DropIndex and
// skips the walk. CREATE INDEX writes its own head, and the walk goes on from the token after its
// table name.
Translation Translator::TranslateStatement() {
  if (m_sig.empty()) throw DatabaseError(DatabaseTexts::tr("The SQL statement is empty."));
  m_result.kind = DetectKind();
  int start = 0;
  if (m_result.kind == StatementKind::CreateIndex) {
    start = CreateIndexHead();
  } else if (m_result.kind == StatementKind::DropIndex) {
    DropIndex();
    return m_result;
  }
  // Only these four kinds get typed expression handling; the others (CREATE TABLE, DROP, ...)
  // write their literals through PlainLiteral.
  m_expressions = m_result.kind == StatementKind::Select || m_result.kind == StatementKind::Insert ||
                  m_result.kind == StatementKind::Update || m_result.kind == StatementKind::Delete;
  if (m_expressions) ScanScopes();
  // Found before the walk so that Step can skip the trailing CASCADE or RESTRICT, which then never
  // reaches the output.
  m_dropBehaviour = DropBehaviour();
  Walk(start);
  Finish();
  return m_result;
}

// A bare condition has no statement kind, yet its expressions are typed. The given table goes into
// the outermost scope so that plain column names resolve against it. Finish is not run, so no
// ORDER BY, OR IGNORE or rowid variant is made.
QString Translator::TranslateCondition() {
  m_result.kind = StatementKind::Other;
  m_expressions = true;
  ScanScopes();
  if (!m_options.conditionTable.table.isEmpty()) m_scopes[0].tables.push_back(ScopeTable{m_options.conditionTable, {}, false});
  Walk(0);
  return m_out.trimmed();
}

// ---- errors ---------------------------------------------------------------------

namespace {

void LineAndColumn(const QString& text, int offset, int& line, int& column) {
  line = 1;
  column = 1;
  for (int i = 0; i < offset && i < text.size(); ++i) {
    if (text.at(i) == QLatin1Char('\n')) {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

}  // namespace

// For text that cannot be read. It always throws, so callers go on past a failed check as if the
// token were valid; the message holds the position and the whole statement.
void Translator::Fail(const Token& at, const QString& what) const {
  int line = 0;
  int column = 0;
  LineAndColumn(m_text, at.offset, line, column);
  throw DatabaseError(DatabaseTexts::tr("Cannot read the SQL statement: %1 at line %2, column %3.\nStatement:\n%4")
                          .arg(what, QString::number(line), QString::number(column), m_text));
}

// For text that can be read but whose old meaning cannot be kept; like Fail, it always throws.
void Translator::Refuse(const Token& at, const QString& what) const {
  int line = 0;
  int column = 0;
  LineAndColumn(m_text, at.offset, line, column);
  throw DatabaseError(DatabaseTexts::tr("The statement is not run, because the old engine's meaning of this "
                                        "cannot be kept: %1 (line %2, column %3).\nStatement:\n%4")
                          .arg(what, QString::number(line), QString::number(column), m_text));
}

// Decided from the first three significant tokens only; missing tokens simply fail the tests. A
// leading "(" counts as a SELECT and REPLACE as an INSERT, while CREATE VIEW, ALTER and DROP VIEW
// fall to Other.
StatementKind Translator::DetectKind() const {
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

// Returns the significant index of a final CASCADE or RESTRICT of DROP TABLE/VIEW (a closing ";"
// ignored), otherwise -1. "DROP TABLE T CASCADE" gives 3; "DROP TABLE CASCADE" gives last = 2,
// which fails `last > 2`, so CASCADE is read as the table name.
int Translator::DropBehaviour() const {
  if (!IsWord(Sig(0), "DROP") || !(IsWord(Sig(1), "TABLE") || IsWord(Sig(1), "VIEW"))) return -1;
  int last = static_cast<int>(m_sig.size()) - 1;
  if (IsPunct(Sig(last), ";")) --last;
  return last > 2 && (IsWord(Sig(last), "CASCADE") || IsWord(Sig(last), "RESTRICT")) ? last : -1;
}

// ---- tables ---------------------------------------------------------------------

QString Translator::SchemaFor(const QString& alias) {
  // An empty alias or one of the options' own aliases means the main database, with no schema. Any
  // other alias is recorded in attachAliases once per schema name, so two spellings that map to
  // the same schema are recorded only under the first.
  if (alias.isEmpty()) return {};
  for (const QString& own : m_options.ownAliases)
    if (own.compare(alias, Qt::CaseInsensitive) == 0) return {};
  const QString schema = SchemaName(alias);
  bool known = false;
  for (const QString& a : m_result.attachAliases) known = known || SchemaName(a) == schema;
  if (!known) m_result.attachAliases.append(alias);
  return schema;
}

// Reads a table name starting at significant token k; returns the index of its
// last significant token. ref receives the alias as written and the SQLite names.
int Translator::ReadTableName(int k, TableRef& ref) {
  const Token* t = Sig(k);
  QString alias;
  // The alias prefix must be followed directly, with no blank between, by a word, a quoted name or
  // a string; the raw token after it is checked, since Sig would skip spaces.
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
  QString table;
  if (t->kind == TokenKind::Word) {
    table = t->value;
    // "NAME.DB": the ending goes. Only when written without blanks.
    const Token* dot = Sig(k + 1);
    const Token* ext = Sig(k + 2);
    // The raw indices must be consecutive: "CUST.DB" becomes CUST and consumes three tokens, while
    // "CUST . DB" keeps only CUST and leaves ". DB" to the walk.
    if (IsPunct(dot, ".") && IsWord(ext, "DB") && m_sig[k + 1] == m_sig[k] + 1 && m_sig[k + 2] == m_sig[k] + 2)
      k += 2;
  } else if (t->kind == TokenKind::QuotedName || t->kind == TokenKind::String) {
    // A quoted name may carry its own alias; together with a prefix alias that makes two, which is
    // refused.
    const TableName parsed = ParseTableName(t->value);
    if (!parsed.alias.isEmpty()) {
      if (!alias.isEmpty()) Fail(*t, DatabaseTexts::tr("the table name %1 names a second alias").arg(t->text));
      alias = parsed.alias;
    }
    table = parsed.name;
  } else {
    Fail(*t, DatabaseTexts::tr("a table name is expected instead of \"%1\"").arg(t->text));
  }
  // A name of blanks only, for example a quoted "  ", is refused.
  if (table.trimmed().isEmpty()) Fail(*t, DatabaseTexts::tr("the table name is empty"));
  ref.schema = SchemaFor(alias);
  // The alias is kept only when it leads to another schema; own aliases read as plain tables.
  ref.alias = ref.schema.isEmpty() ? QString() : alias;
  ref.table = table;
  return k;
}

// ---- CREATE INDEX / DROP INDEX --------------------------------------------------

int Translator::CreateIndexHead() {
  // k starts after CREATE; INDEX itself needs no check here, since DetectKind chose this kind only
  // when INDEX stands at this place.
  int k = 1;
  bool unique = false;
  if (IsWord(Sig(k), "UNIQUE")) {
    unique = true;
    ++k;
  }
  ++k;  // INDEX
  if (IsWord(Sig(k), "IF") && IsWord(Sig(k + 1), "NOT") && IsWord(Sig(k + 2), "EXISTS")) k += 3;
  const Token* name = Sig(k);
  // A missing name fails at the last token, as do the other missing parts below.
  if (!name || !(name->kind == TokenKind::Word || name->kind == TokenKind::QuotedName))
    Fail(name ? *name : m_tokens.back(), DatabaseTexts::tr("an index name is expected"));
  m_result.index = name->value;
  ++k;
  if (!IsWord(Sig(k), "ON")) Fail(Sig(k) ? *Sig(k) : m_tokens.back(), DatabaseTexts::tr("ON is expected"));
  ++k;
  if (!Sig(k)) Fail(m_tokens.back(), DatabaseTexts::tr("a table name is expected"));
  TableRef ref;
  k = ReadTableName(k, ref);
  m_result.schema = ref.schema;
  m_result.table = ref.table;
  // The index is created in its table's schema, and the table is named without a schema, as
  // SQLite's CREATE INDEX requires; the object name is built from both the table and the index
  // name.
  const QString indexObject = IndexObjectName(m_result.table, m_result.index);
  m_out = QStringLiteral("CREATE %1INDEX %2 ON %3")
              .arg(unique ? QStringLiteral("UNIQUE ") : QString(), QualifiedTable(m_result.schema, indexObject),
                   QuoteIdentifier(m_result.table));
  if (!IsPunct(Sig(k + 1), "("))
    Fail(Sig(k + 1) ? *Sig(k + 1) : m_tokens.back(), DatabaseTexts::tr("the column list is missing"));
  // Returns a raw token index, the one after the table name, so the walk writes the "(" column
  // list itself (as a names list, see Step).
  return m_sig[k] + 1;
}

void Translator::DropIndex() {
  // k starts after DROP INDEX.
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
  // An alias prefix or a "." after the first name means the table-qualified forms; ReadTableName
  // consumes "T" or "T.DB" and the "." plus the index name must follow.
  if (t->kind == TokenKind::AliasPrefix || IsPunct(dot, ".")) {
    TableRef ref;
    last = ReadTableName(k, ref);
    m_result.schema = ref.schema;
    m_result.table = ref.table;
    if (!IsPunct(Sig(last + 1), ".")) Fail(*Sig(last), DatabaseTexts::tr("\"table.index\" is expected"));
    const Token* index = Sig(last + 2);
    if (!index || !(index->kind == TokenKind::Word || index->kind == TokenKind::QuotedName))
      Fail(*Sig(last + 1), DatabaseTexts::tr("an index name is expected"));
    m_result.index = index->value;
    last += 2;
    m_result.sql = QStringLiteral("DROP INDEX %1%2")
                       .arg(ifExists, QualifiedTable(m_result.schema, IndexObjectName(m_result.table, m_result.index)));
  } else if (t->kind == TokenKind::Word || t->kind == TokenKind::QuotedName) {
    // Only the index name is set; no SQL is written for this form.
    m_result.index = t->value;  // without table: the database layer looks it up
  } else {
    Fail(*t, DatabaseTexts::tr("an index name is expected"));
  }
  // Only a single closing ";" may follow the index name.
  const Token* rest = Sig(last + 1);
  if (rest && !(IsPunct(rest, ";") && !Sig(last + 2)))
    Fail(*rest, DatabaseTexts::tr("unexpected text after the index name"));
}

// ---- the walk -------------------------------------------------------------------

namespace {

// Tokens that end an item of the top-level select list.
bool EndsSelectItem(const Token& t) {
  // Punctuation ends an item only as "," or ";"; words are compared in upper case against the
  // clause words that can follow a select list.
  if (t.kind == TokenKind::Punct) return t.text == QLatin1String(",") || t.text == QLatin1String(";");
  static const QSet<QString> words = {QStringLiteral("FROM"),  QStringLiteral("WHERE"),  QStringLiteral("GROUP"),
                                      QStringLiteral("HAVING"), QStringLiteral("ORDER"), QStringLiteral("UNION"),
                                      QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"), QStringLiteral("LIMIT")};
  return t.kind == TokenKind::Word && words.contains(t.value.toUpper());
}

}  // namespace

void Translator::Walk(int startToken) {
  m_frames.assign(1, Frame{});
  m_depth = 0;
  // The raw index of the first significant token; blanks before it are dropped when the walk
  // starts at the beginning.
  const int first = m_sig.empty() ? 0 : m_sig.front();
  for (int i = startToken; i < static_cast<int>(m_tokens.size()); ++i) {
    const Token& t = m_tokens[i];
    if (t.kind == TokenKind::Space) {
      // A space token's value, when it is set, is written instead of its text; m_dropSpace
      // (cleared by the next significant token) suppresses it.
      if ((i > first || startToken > 0) && !m_dropSpace) Emit(t.value.isEmpty() ? t.text : t.value);
      continue;
    }
    m_dropSpace = false;
    const int k = m_sigOf[i];
    bool inItem = false;
    // Select items are tracked only at the top level and outside CASE, so a "," inside a function
    // call or a CASE does not end an item.
    if (m_selectList && m_depth == 0 && !m_frames.back().isCase) {
      if (EndsSelectItem(t)) {
        EndValue(m_frames.front());
        FinishSelectItem();
        if (!IsPunct(&t, ",")) m_selectList = false;
      } else {
        // DISTINCT or ALL right after SELECT does not start the first item; once an item has
        // started, every token belongs to it.
        inItem = m_itemSourceStart >= 0 || !((IsWord(&t, "DISTINCT") || IsWord(&t, "ALL")) && IsWord(Sig(k - 1), "SELECT"));
        if (inItem && m_itemSourceStart < 0) StartSelectItem(k);
      }
    } else if (m_selectList) {
      inItem = m_itemSourceStart >= 0;
    }
    // Step may consume several tokens (a qualified table name, a column reference); the loop jumps
    // to the raw index of the last one, and ++i moves past it.
    const int last = Step(k);
    if (inItem && m_itemSourceStart >= 0) m_itemSourceEnd = Sig(last)->offset + static_cast<int>(Sig(last)->text.size());
    i = m_sig[last];
  }
  // The balance is checked once the walk is over: an open "(" or an open CASE frame is reported at
  // the last token.
  if (m_depth > 0) Fail(m_tokens.back(), DatabaseTexts::tr("a \")\" is missing"));
  if (m_frames.size() > 1) Fail(m_tokens.back(), DatabaseTexts::tr("END is missing after CASE"));
  if (m_expressions) EndValue(m_frames.front());
  if (m_selectList) FinishSelectItem();
  // Closes a GROUP BY capture that ran to the end of the statement.
  EndGroupCapture();
}

// Handles significant token k; returns the last significant token it consumed.
int Translator::Step(int k) {
  // The trailing CASCADE or RESTRICT of a DROP is consumed without output.
  if (k == m_dropBehaviour) return k;
  const Token& t = *Sig(k);
  Frame& f = m_frames.back();
  const bool afterTable = f.afterTable;
  // afterTable holds for one token only: just the token right after a table name can be its alias,
  // its AS or INSERT's column list.
  f.afterTable = false;
  const int depth = m_depth;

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
      // Adding 2 makes Finish's single-table test (exactly one top-level table) fail whenever FROM
      // holds a sub-select.
      if (depth == 0 && f.fromList) m_topTables += 2;  // a sub-select is no single table
      m_next.tableSubquery = true;
    }
  } else if (t.kind == TokenKind::AliasPrefix) {
    // Outside an expected table, an alias prefix starts a column reference in expressions and a
    // table name elsewhere.
    if (m_expressions && !f.names) return ColumnReference(k);
    return EmitTable(k, depth, false);
  }
  // INSERT's column list follows its table.
  if (afterTable && IsPunct(&t, "(") && m_result.kind == StatementKind::Insert && depth == 0 &&
      !IsWord(Sig(k + 1), "SELECT") && !IsWord(Sig(k + 1), "WITH"))
    m_next.names = m_next.insertColumns = true;
  // Lists of column names without expressions: CREATE TABLE's definitions
  // (after its table) and key lists, CREATE INDEX's column list.
  if (IsPunct(&t, "(")) {
    // In CREATE TABLE, the top-level "(" after the table and the "(" after KEY or UNIQUE inside
    // the definitions hold names, not expressions.
    if (m_result.kind == StatementKind::CreateTable &&
        ((afterTable && depth == 0) || (f.names && (IsWord(Sig(k - 1), "KEY") || IsWord(Sig(k - 1), "UNIQUE")))))
      m_next.names = true;
    // Only the first top-level "(" of CREATE INDEX is its column list.
    if (m_result.kind == StatementKind::CreateIndex && depth == 0 && !m_indexColumnsSeen)
      m_next.names = m_indexColumnsSeen = true;
  }

  switch (t.kind) {
    case TokenKind::Word:
      return StepWord(k, t, afterTable, depth);
    case TokenKind::Number:
      if (m_expressions && !f.names) {
        BeginTerm(f);
        Emit(t.text);
        // A number is an Integer unless it has a '.', 'e' or 'E': "12" is an Integer, "1.5" and
        // "1e3" are Floats.
        const bool whole = !t.text.contains(QLatin1Char('.')) && !t.text.contains(QLatin1Char('e')) &&
                           !t.text.contains(QLatin1Char('E'));
        EndPrimary(f, FixedSlot(whole ? ValueType::Integer : ValueType::Float));
      } else {
        Emit(t.text);
      }
      return k;
    case TokenKind::String:
    case TokenKind::QuotedName:
      if (m_expressions) return ExpressionLiteral(k, t);
      PlainLiteral(k, t);
      return k;
    case TokenKind::Punct:
      StepPunct(k, t, depth);
      return k;
    default:
      Emit(t.text);
      return k;
  }
}

// Returns the last significant token of the name. Only the first table named sets the result's
// table, and only for the kinds that change one table.
int Translator::EmitTable(int k, int depth, bool inFromList) {
  TableRef ref;
  const int last = ReadTableName(k, ref);
  Emit(QualifiedTable(ref.schema, ref.table));
  Frame& f = m_frames.back();
  f.afterTable = true;
  if (m_result.table.isEmpty() &&
      (m_result.kind == StatementKind::CreateTable || m_result.kind == StatementKind::DropTable ||
       m_result.kind == StatementKind::Insert || m_result.kind == StatementKind::Update ||
       m_result.kind == StatementKind::Delete)) {
    m_result.schema = ref.schema;
    m_result.table = ref.table;
  }
  // Each top-level FROM or JOIN table is counted, and the last one becomes the live table whose
  // alias may follow.
  if (depth == 0 && inFromList) {
    ++m_topTables;
    m_liveSchema = ref.schema;
    m_liveTable = ref.table;
    m_liveAliasPending = true;
  }
  return last;
}

int Translator::StepWord(int k, const Token& t, bool afterTable, int depth) {
  Frame& f = m_frames.back();
  const QString& upper = m_upper[k];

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
    // Kept set so that the word after AS is taken as the alias.
    f.afterTable = true;  // the alias follows
    return k;
  }
  // Any other word means no alias follows the live table.
  m_liveAliasPending = false;

  if (f.names) {
    // In INSERT's column list each name is collected, in order, into m_insertColumns.
    if (f.insertColumns) m_insertColumns.append(t.value);
    EmitWord(t);
    return k;
  }
  if (m_expressions) return StepExpressionWord(k, t, upper, depth);
  EmitKeyword(k, t, upper);
  return k;
}

// Bookkeeping of a word that structures the statement, before it is emitted.
void Translator::StructuralWord(int k, const QString& upper) {
  Frame& f = m_frames.back();
  const Token* next = Sig(k + 1);
  const Token* prev = Sig(k - 1);
  // FROM and JOIN start a list in which each "," expects another table (see StepPunct); INTO
  // expects one table without a list.
  if (upper == QLatin1String("FROM")) {
    f.expectTable = true;
    f.fromList = true;
    if (m_result.kind == StatementKind::Delete && m_depth == 0) f.aliasNeedsAs = true;
  } else if (upper == QLatin1String("JOIN")) {
    f.expectTable = true;
    f.fromList = true;
    if (m_depth == 0) m_topJoin = true;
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
  } else if (ClauseKeywords().contains(upper) && upper != QLatin1String("AS") && upper != QLatin1String("NOT") &&
             upper != QLatin1String("OR") && upper != QLatin1String("AND") && upper != QLatin1String("DEFAULT")) {
    f.fromList = false;
    f.aliasNeedsAs = false;
  }
  if (m_depth == 0) TopLevelClause(upper, next);
}

void Translator::EmitKeyword(int k, const Token& t, const QString& upper) {
  StructuralWord(k, upper);
  EmitWord(t);
  const Token* next = Sig(k + 1);
  if (m_depth != 0) return;
  // m_selectOffset is the output position right after the first top-level SELECT, where Finish
  // inserts the rowid column.
  if (upper == QLatin1String("SELECT") && m_selectOffset < 0) {
    m_selectOffset = static_cast<int>(m_out.size());
    if (IsWord(next, "DISTINCT") || IsWord(next, "ALL")) m_distinct = true;
    if (m_frames.size() == 1 && (m_result.kind == StatementKind::Select || m_result.kind == StatementKind::Insert))
      m_selectList = true;
  }
  // m_insertOffset is right after the opening INSERT, where Finish puts OR IGNORE, unless an OR
  // clause is already written.
  if (k == 0 && upper == QLatin1String("INSERT")) {
    m_insertOffset = static_cast<int>(m_out.size());
    m_insertHasConflictClause = IsWord(next, "OR");
  }
  // The grouping terms are captured from the output position after BY until the next ending
  // clause.
  if (upper == QLatin1String("BY") && IsWord(Sig(k - 1), "GROUP") && m_groupStart < 0)
    m_groupStart = static_cast<int>(m_out.size());
}

void Translator::EmitWord(const Token& t) {
  // Words containing '#' are written as quoted identifiers; all others are written as typed.
  if (t.value.contains(QLatin1Char('#')))
    Emit(QuoteIdentifier(t.value));
  else
    Emit(t.text);
}

// Bookkeeping of the clauses of the top-level statement (before the word is emitted).
void Translator::TopLevelClause(const QString& upper, const Token* next) {
  // Runs before the word is emitted, so the captured ends and m_limitOffset point at the output
  // position before the clause word.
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
}

void Translator::EndGroupCapture() {
  // The capture ends only once: later ending clauses leave its end unchanged.
  if (m_groupStart >= 0 && m_groupEnd < 0) m_groupEnd = static_cast<int>(m_out.size());
}

// A literal in a statement without expressions (CREATE TABLE, ALTER ...): a
// compared date-like literal still becomes an ISO date.
void Translator::PlainLiteral(int k, const Token& t) {
  const Token* prev = Sig(k - 1);
  const Token* next = Sig(k + 1);
  // In a list of names only a name's own place counts: a double-quoted DEFAULT stays a text.
  const bool nameOfList = m_frames.back().names && (IsPunct(prev, "(") || IsPunct(prev, ","));
  // A double-quoted token is a name after ".", after AS or in a name's place of a names list;
  // elsewhere it is a text.
  if (t.kind == TokenKind::QuotedName && (IsPunct(prev, ".") || IsWord(prev, "AS") || nameOfList)) {
    Emit(QuoteIdentifier(t.value));
    return;
  }
  // Next to a comparison, a literal that IsoDateLiteral recognises is written as an ISO date
  // string.
  if (IsComparison(prev) || IsComparison(next)) {
    const QString iso = IsoDateLiteral(t.value);
    if (!iso.isEmpty()) {
      Emit(StringLiteral(iso));
      return;
    }
  }
  // A String keeps its text as written; a double-quoted text becomes a string literal.
  Emit(t.kind == TokenKind::String ? t.text : StringLiteral(t.value));
}

void Translator::StepPunct(int k, const Token& t, int depth) {
  Frame& f = m_frames.back();
  if (t.text == QLatin1String("(")) {
    OpenParen(k, t);
    return;
  }
  // Any punctuation other than "(" discards the frame prepared for the next parenthesis.
  m_next = Frame{};
  if (t.text == QLatin1String(")")) {
    CloseParen(k, t);
    return;
  }
  if (t.text == QLatin1String(",")) {
    if (m_expressions && !f.names) {
      EndValue(f);
      // The item index counts the values of a VALUES row and of the top-level select list.
      if (f.valuesRow || (m_selectList && depth == 0 && m_frames.size() == 1)) ++f.itemIndex;
      // In SET, the word after a top-level "," is the next target column.
      if (m_setClause && depth == 0) m_setExpectsTarget = true;
    }
    if (f.fromList) f.expectTable = true;
    Emit(t.text);
    return;
  }
  if (t.text == QLatin1String(";")) {
    // ";" may only close the statement; text after it or an open "(" is refused, and the ";"
    // itself is dropped.
    if (Sig(k + 1)) Fail(*Sig(k + 1), DatabaseTexts::tr("only one statement can run at a time; text follows the \";\""));
    if (depth > 0) Fail(t, DatabaseTexts::tr("a \")\" is missing before \";\""));
    if (m_expressions) EndValue(f);
    return;  // a closing ";" is dropped
  }
  if (m_expressions && !f.names) {
    Operator(k, t);
    return;
  }
  Emit(t.text);
}

void Translator::OpenParen(int k, const Token& t) {
  Frame& outer = m_frames.back();
  // The inner frame takes what the tokens before the "(" prepared: a names list, a sub-select in
  // FROM, a function.
  Frame inner = std::move(m_next);
  m_next = Frame{};
  inner.openSig = k;
  inner.subquery = IsWord(Sig(k + 1), "SELECT") || IsWord(Sig(k + 1), "WITH");
  // Each "(" right after VALUES or after a "," between rows opens one row of a top-level INSERT.
  inner.valuesRow = m_result.kind == StatementKind::Insert && m_depth == 0 && m_afterValues &&
                    (IsWord(Sig(k - 1), "VALUES") || IsPunct(Sig(k - 1), ","));
  // A "(" where an operand is expected opens a term of its own: a parenthesised value or a
  // sub-select giving one value.
  if (m_expressions && !inner.primary && !outer.names && !inner.tableSubquery && !inner.inList && !inner.valuesRow &&
      !inner.names && outer.expectOperand) {
    BeginTerm(outer);  // a parenthesised value or a sub-select that gives one
    inner.primary = true;
  }
  m_frames.push_back(std::move(inner));
  ++m_depth;
  Emit(t.text);
  // For TRIM, the output position right after "(" is remembered.
  if (m_frames.back().function == Function::Trim) m_frames.back().trimCharsStart = static_cast<int>(m_out.size());
}

void Translator::CloseParen(int /*k*/, const Token& t) {
  if (m_depth == 0) Fail(t, DatabaseTexts::tr("there is a \")\" without \"(\""));
  if (m_frames.back().isCase) Fail(t, DatabaseTexts::tr("END is missing after CASE"));
  if (m_expressions) EndValue(m_frames.back());
  const Frame closed = std::move(m_frames.back());
  m_frames.pop_back();
  --m_depth;
  // EXTRACT's ")" is written as ") AS INTEGER)"; a TRIM with recorded characters gets them as a
  // second argument before its ")".
  if (closed.function == Function::Extract)
    Emit(QStringLiteral(") AS INTEGER)"));
  else if (closed.function == Function::Trim && !closed.trimChars.isEmpty())
    Emit(QStringLiteral(", ") + closed.trimChars + QLatin1Char(')'));
  else
    Emit(t.text);
  Emit(closed.closing);
  Frame& outer = m_frames.back();
  // A closed sub-select in FROM stands for a table, so an alias may follow it.
  if (closed.tableSubquery) outer.afterTable = true;
  if (!m_expressions) return;
  if (closed.primary) {
    // The old engine summed and averaged numbers only.
    if ((closed.call == QLatin1String("SUM") || closed.call == QLatin1String("AVG") ||
         closed.call == QLatin1String("TOTAL")) &&
        closed.values == 1) {
      const ValueType type = TypeOf(closed.first);
      if (IsTemporal(type))
        Refuse(*Sig(closed.openSig - 1),
               DatabaseTexts::tr("%1 of a %2 value").arg(closed.call, TypeName(type)));
    }
    EndPrimary(outer, ClosedFrameSlot(closed));
  }
  else
    outer.expectOperand = false;
}

// ---- after the walk -------------------------------------------------------------

void Translator::Finish() {
  QString sql = m_out;
  const bool select = m_result.kind == StatementKind::Select;
  // A grouped SELECT with no ORDER BY and no UNION, EXCEPT or INTERSECT is ordered by its grouping
  // terms: "SELECT A, COUNT(*) FROM T GROUP BY A LIMIT 5" gets "ORDER BY A\n" inserted right
  // before LIMIT; without LIMIT the clause is appended.
  if (select && m_groupStart >= 0 && !m_ordered && !m_compound) {
    const QString terms = sql.mid(m_groupStart, m_groupEnd - m_groupStart).trimmed();
    if (m_limitOffset >= 0)
      sql.insert(m_limitOffset, QStringLiteral("ORDER BY ") + terms + QStringLiteral("\n"));
    else
      sql = sql.trimmed() + QStringLiteral("\nORDER BY ") + terms;
  }
  m_result.sql = sql.trimmed();
  // The OR IGNORE variant is built from the walk's output; a statement that already has an OR
  // clause keeps it and is used as it is.
  if (m_result.kind == StatementKind::Insert && m_insertOffset >= 0) {
    m_result.sqlIgnoringKeyViolations =
        m_insertHasConflictClause
            ? m_result.sql
            : (m_out.left(m_insertOffset) + QStringLiteral(" OR IGNORE") + m_out.mid(m_insertOffset)).trimmed();
  }
  // Only a plain single-table SELECT can be edited by row: its live SQL gets the table's rowid,
  // qualified by its alias when it has one, as the first column. DISTINCT is excluded because the
  // column would land between SELECT and DISTINCT.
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

}  // namespace detail

// A new Translator for each statement, since the walk keeps its state in the object.
Translation Translate(const QString& statement, const TranslateOptions& options) {
  detail::Translator translator(statement, options);
  return translator.TranslateStatement();
}

// Like Translate, a new Translator for each condition.
QString TranslateCondition(const QString& condition, const TranslateOptions& options) {
  detail::Translator translator(condition, options);
  return translator.TranslateCondition();
}

}  // namespace hyd::sqldialect
