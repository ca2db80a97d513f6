// Scopes of a statement and the columns of its tables: before the walk, a scan
// over the significant tokens finds each SELECT's scope (its parent is the
// statement around it; UNION starts a sibling) and the tables of its FROM list
// with their correlation names, so that a column written in the select list,
// before its FROM, can be resolved. A column's type is asked of the lookup
// once per statement, and only when a rule needs it (from its slot).
#include "sqldialect_private.h"

#include "foundation/errors.h"

namespace hyd::sqldialect::detail {

void Translator::MatchParens() {
  m_match.assign(m_sig.size(), -1);
  std::vector<int> open;
  for (int k = 0; k < static_cast<int>(m_sig.size()); ++k) {
    const Token* t = Sig(k);
    if (IsPunct(t, "(")) {
      open.push_back(k);
    } else if (IsPunct(t, ")") && !open.empty()) {
      m_match[open.back()] = k;
      open.pop_back();
    }
  }
}

void Translator::ScanScopes() {
  m_scopes.assign(1, Scope{});
  m_scopeOf.assign(m_sig.size(), 0);
  struct Level {
    int scope = 0;
    bool select = true;   // a SELECT's own level (FROM here lists tables)
    bool derived = false; // a sub-select in a FROM list
    bool expectTable = false;
    bool fromList = false;
    bool afterTable = false;
    bool intoTarget = false;
  };
  std::vector<Level> levels(1);
  const auto newScope = [this](int parent) {
    m_scopes.push_back(Scope{parent, {}});
    return static_cast<int>(m_scopes.size()) - 1;
  };
  // A name the walk cannot read stops the scan; the walk reports it.
  try {
    for (int k = 0; k < static_cast<int>(m_sig.size()); ++k) {
      const Token* t = Sig(k);
      Level& level = levels.back();
      m_scopeOf[k] = level.scope;
      bool derived = false;
      if (level.expectTable) {
        if (IsWord(t, "IF") || IsWord(t, "NOT") || IsWord(t, "EXISTS") || IsWord(t, "ONLY")) continue;
        level.expectTable = false;
        if (t->kind == TokenKind::Word || t->kind == TokenKind::QuotedName || t->kind == TokenKind::String ||
            t->kind == TokenKind::AliasPrefix) {
          ScopeTable table;
          const int last = ReadTableName(k, table.ref);
          for (int j = k; j <= last; ++j) m_scopeOf[j] = level.scope;
          k = last;
          if (level.intoTarget) {
            m_insertTarget = table;
            level.intoTarget = false;
          } else {
            m_scopes[level.scope].tables.push_back(table);
            level.afterTable = true;
          }
          continue;
        }
        derived = IsPunct(t, "(") && level.fromList;
      }
      if (level.afterTable) {
        level.afterTable = false;
        if (IsWord(t, "AS")) {
          level.afterTable = true;
          continue;
        }
        if ((t->kind == TokenKind::Word && !ClauseKeywords().contains(m_upper[k])) ||
            t->kind == TokenKind::QuotedName) {
          m_scopes[level.scope].tables.back().correlation = t->value;
          continue;
        }
      }
      if (IsPunct(t, "(")) {
        const bool sub = IsWord(Sig(k + 1), "SELECT") || IsWord(Sig(k + 1), "WITH");
        Level inner;
        inner.scope = sub ? newScope(level.scope) : level.scope;
        inner.select = sub;
        inner.derived = derived;
        levels.push_back(inner);
        continue;
      }
      if (IsPunct(t, ")")) {
        if (levels.size() > 1) {
          const bool closedDerived = levels.back().derived;
          levels.pop_back();
          if (closedDerived) {
            ScopeTable table;
            table.derived = true;
            m_scopes[levels.back().scope].tables.push_back(table);
            levels.back().afterTable = true;
          }
        }
        continue;
      }
      if (IsPunct(t, ",")) {
        if (level.fromList) level.expectTable = true;
        continue;
      }
      if (t->kind != TokenKind::Word || !level.select) continue;
      const QString& upper = m_upper[k];
      if (upper == QLatin1String("FROM") || upper == QLatin1String("JOIN")) {
        level.expectTable = level.fromList = true;
      } else if (upper == QLatin1String("INTO")) {
        level.expectTable = level.intoTarget = true;
        level.fromList = false;
      } else if (upper == QLatin1String("UPDATE") && k == 0) {
        level.expectTable = true;
      } else if (upper == QLatin1String("UNION") || upper == QLatin1String("EXCEPT") ||
                 upper == QLatin1String("INTERSECT")) {
        level.scope = newScope(m_scopes[level.scope].parent);
        level.fromList = false;
      } else if (ClauseKeywords().contains(upper) && upper != QLatin1String("AS")) {
        level.fromList = false;
      }
    }
  } catch (const DatabaseError&) {
  }
}

std::optional<ValueType> Translator::ColumnType(const ScopeTable& table, const QString& upper) {
  if (!KnowsColumns(table)) return std::nullopt;
  const QString key = table.ref.schema.toUpper() + QLatin1Char('.') + table.ref.table.toUpper() + QLatin1Char('.') + upper;
  const auto known = m_columnTypes.constFind(key);
  if (known != m_columnTypes.constEnd()) return known.value();
  std::optional<ValueType> type;
  if (const std::optional<QString> declared = m_options.columnType(table.ref, upper)) type = TypeOfDeclared(*declared);
  m_columnTypes.insert(key, type);
  return type;
}

// An unqualified name can only be ambiguous where a scope has several tables.
bool Translator::AmbiguityPossible(int scope) const {
  for (int s = scope; s >= 0 && s < static_cast<int>(m_scopes.size()); s = m_scopes[s].parent)
    if (m_scopes[s].tables.size() >= 2) return true;
  return false;
}

// The scope that resolves `upper` (the innermost with a table that has it),
// the first of its tables that has it, and how many have it. A scope with a
// table whose columns are not known reports no match beyond one, so a
// possibly ambiguous name is left to SQLite.
Translator::Found Translator::FindColumn(int scope, const QString& upper) {
  for (int s = scope; s >= 0 && s < static_cast<int>(m_scopes.size()); s = m_scopes[s].parent) {
    Found found;
    bool unknown = false;
    for (int i = 0; i < static_cast<int>(m_scopes[s].tables.size()); ++i) {
      const ScopeTable& table = m_scopes[s].tables[i];
      if (!KnowsColumns(table)) unknown = true;
      if (!ColumnType(table, upper)) continue;
      if (found.matches++ == 0) {
        found.scope = s;
        found.table = i;
      }
    }
    if (found.matches > 0) {
      if (unknown) found.matches = 1;
      return found;
    }
  }
  return {};
}

bool Translator::FindQualifier(int scope, const QString& name, const QString* schema, bool correlations,
                               Found& found) const {
  for (int s = scope; s >= 0 && s < static_cast<int>(m_scopes.size()); s = m_scopes[s].parent) {
    const std::vector<ScopeTable>& tables = m_scopes[s].tables;
    for (int pass = correlations ? 0 : 1; pass < 2; ++pass) {
      for (int i = 0; i < static_cast<int>(tables.size()); ++i) {
        const ScopeTable& table = tables[i];
        const bool match =
            pass == 0 ? !table.correlation.isEmpty() && table.correlation.compare(name, Qt::CaseInsensitive) == 0
                      : !table.derived && table.ref.table.compare(name, Qt::CaseInsensitive) == 0 &&
                            (!schema || table.ref.schema.compare(*schema, Qt::CaseInsensitive) == 0);
        if (!match) continue;
        found.scope = s;
        found.table = i;
        found.matches = 1;
        return true;
      }
    }
  }
  return false;
}

QString Translator::QualifierOf(const ScopeTable& table) const {
  if (!table.correlation.isEmpty()) return QuoteIdentifier(table.correlation);
  return QualifiedTable(table.ref.schema, table.ref.table);
}

int Translator::ColumnSlot(int scope, int tableScope, int table, const QString& upper) {
  Slot slot;
  slot.known = false;
  slot.scope = scope;
  slot.tableScope = tableScope;
  slot.table = table;
  slot.name = upper;
  m_slots.push_back(slot);
  return static_cast<int>(m_slots.size()) - 1;
}

int Translator::SlotFrom(const Operand& operand) {
  if (operand.literal >= 0) return FixedSlot(ValueType::Text);
  if (operand.slot < 0) return -1;
  Slot slot;
  slot.known = false;
  slot.from = operand.slot;
  m_slots.push_back(slot);
  return static_cast<int>(m_slots.size()) - 1;
}

ValueType Translator::TypeOfSlot(int index) {
  if (index < 0) return ValueType::Unknown;
  if (m_slots[index].known) return m_slots[index].type;
  const Slot slot = m_slots[index];
  ValueType type = ValueType::Unknown;
  if (slot.from >= 0) {
    type = TypeOfSlot(slot.from);
  } else {
    Found found{slot.tableScope, slot.table, 1};
    if (found.table < 0) found = FindColumn(slot.scope, slot.name);
    if (found.table >= 0)
      type = ColumnType(m_scopes[found.scope].tables[found.table], slot.name).value_or(ValueType::Unknown);
  }
  m_slots[index].type = type;
  m_slots[index].known = true;
  return type;
}

ValueType Translator::TypeOf(const Operand& operand) {
  if (operand.literal >= 0) return ValueType::Text;
  return TypeOfSlot(operand.slot);
}

// The type of the column that the index-th value of INSERT goes into.
ValueType Translator::InsertColumnType(int index, QString& name) {
  if (m_insertTarget.ref.table.isEmpty() || index < 0) return ValueType::Unknown;
  if (!m_insertColumns.isEmpty()) {
    if (index >= m_insertColumns.size()) return ValueType::Unknown;
    name = m_insertColumns.at(index);
    return ColumnType(m_insertTarget, name.toUpper()).value_or(ValueType::Unknown);
  }
  // Without a column list the values go into the table's columns in order.
  if (!m_insertTableRead) {
    m_insertTableRead = true;
    if (m_options.columns) m_insertTable = m_options.columns(m_insertTarget.ref);
  }
  if (index >= static_cast<int>(m_insertTable.size())) return ValueType::Unknown;
  name = m_insertTable[index].name;
  return TypeOfDeclared(m_insertTable[index].declaredType);
}

}  // namespace hyd::sqldialect::detail
