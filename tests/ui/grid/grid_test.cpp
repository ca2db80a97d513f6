// Test plan: our grid widget over a real query. Fixed columns keep their
// order, captions and header alignment, and a missing field is an error;
// automatic columns follow the data set and reset their filters when the
// fields change. The filter row shows the rows whose text holds the typed
// text (any case) and gives the visible rows' values (dates in ISO form);
// footer summaries (sum, count, min, max, average, the "##########" picture)
// follow the filter and carry their mark; amounts show as money ("1 193,50"); equal neighbouring cells merge and re-merge after a
// filter; sorting and clearing it; hiding columns (never the last); columns
// sharing the width; the navigator; the header and footer menus with their
// texts from the localisation table; copying the selection.
#include "ui/grid/grid.h"
#include "ui/grid/gridformat.h"
#include "ui/grid/gridparts.h"
#include "ui/grid/gridtexts.h"
#include "ui/localisation.h"

#include "mainwindow_testsupport.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

namespace hyd {
namespace {

// The alias the suite's table is registered under; each test opens its queries through it.
const QString kAlias = QStringLiteral("GRIDDATA");

class GridTest : public ::testing::Test {
 protected:
  // Runs once for the whole suite. Adamov has a NULL Kod and Žďár a NULL Den, which the merge,
  // filter and summary tests rely on.
  static void SetUpTestSuite() {
    TSession::Instance().ResetAliases();
    test::NewAliasFile(kAlias, test::FreshDir(QStringLiteral("grid")));
    test::ExecSql(kAlias, QStringLiteral("CREATE TABLE T (Nazev CHAR(20), Castka MONEY, Den DATE, Pocet INTEGER, Kod CHAR(5))"));
    const char* rows[] = {
        "('Brno', 10.5, '2014-10-01', 3, 'A')",   "('Blansko', 20, '2014-10-01', 4, 'A')",
        "('Boskovice', 30, '2014-09-01', 5, 'B')", "('Adamov', -4.25, '2014-08-01', 1, NULL)",
        "('Žďár', 100, NULL, 2, 'C')",
    };
    for (const char* row : rows) test::ExecSql(kAlias, QStringLiteral("INSERT INTO T VALUES ") + QString::fromUtf8(row));
  }
  static void TearDownTestSuite() { TSession::Instance().ResetAliases(); }

  // Every test starts and ends with the English default texts; the tests that call
  // CreateLocaleResource switch to Czech only for themselves.
  void SetUp() override { Localisation::Instance().Clear(); }
  void TearDown() override { Localisation::Instance().Clear(); }

  // ORDER BY rowid returns the rows in insertion order, which the tests treat as the data set's
  // order.
  static std::unique_ptr<TQuery> Open(const QString& sql = QStringLiteral("SELECT * FROM T ORDER BY rowid")) {
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(kAlias);
    q->SQL() << sql;
    q->Open();
    return q;
  }

  static GridColumn Col(const char* field, SummaryKind summary = SummaryKind::None, const char* format = "") {
    GridColumn column;
    column.fieldName = QString::fromUtf8(field);
    column.summary = summary;
    column.summaryFormat = QString::fromUtf8(format);
    return column;
  }

  // A grid with the columns Kod, Nazev, Castka (sum), Den (count), Pocet, shown at 600 x 300.
  std::unique_ptr<DataGrid> Grid(GridOptions options = {}) {
    auto grid = std::make_unique<DataGrid>(options);
    GridColumn code = Col("Kod");
    code.caption = QStringLiteral("Kód");
    code.headerAlignment = Qt::AlignRight | Qt::AlignVCenter;
    code.mergeEqualCells = true;
    // Fixed columns are set before loading; Kod is the only column with its own caption, its own
    // header alignment and cell merging.
    grid->SetColumns({code, Col("Nazev"), Col("Castka", SummaryKind::Sum), Col("Den", SummaryKind::Count), Col("Pocet")});
    grid->resize(600, 300);
    grid->show();
    auto q = Open();
    grid->LoadFrom(*q);
    return grid;
  }

  // Reads only visible rows in view order, so the result already reflects filtering and sorting.
  static QStringList Column(const DataGrid& grid, const char* field) {
    QStringList texts;
    for (int row = 0; row < grid.VisibleRowCount(); ++row) texts << grid.CellText(row, QString::fromUtf8(field));
    return texts;
  }
};

TEST_F(GridTest, FixedColumnsKeepOrderCaptionsAndAlignment) {
  auto grid = Grid();
  QAbstractItemModel* model = grid->View()->model();
  QStringList captions;
  for (int column = 0; column < model->columnCount(); ++column)
    captions << model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  EXPECT_EQ(captions, (QStringList{"Kód", "Nazev", "Castka", "Den", "Pocet"}));
  EXPECT_EQ(model->headerData(0, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
  EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
            Qt::AlignLeft);
  EXPECT_EQ(Column(*grid, "Nazev"), (QStringList{"Brno", "Blansko", "Boskovice", "Adamov", "Žďár"})) << "the data set's order";
  // Dates are shown without leading zeros (d.M.yyyy).
  EXPECT_EQ(grid->CellText(0, QStringLiteral("Den")), QStringLiteral("1.10.2014"));
  EXPECT_EQ(grid->CurrentRow(), 0);
  EXPECT_EQ(model->flags(model->index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags) << "read-only";

  DataGrid other({});
  other.SetColumns({Col("Nazev"), Col("Chybi")});
  auto q = Open();
  // A fixed column whose field ("Chybi") is not in the query makes LoadFrom throw.
  EXPECT_THROW(other.LoadFrom(*q), DatabaseError);
}

TEST_F(GridTest, FilterRowShowsMatchingRowsAndGivesTheirValues) {
  auto grid = Grid();
  int changes = 0;
  QObject::connect(grid.get(), &DataGrid::FilterChanged, [&] { ++changes; });
  EXPECT_FALSE(grid->IsFiltered());

  struct Case {
    const char* field;
    const char* text;
    QStringList names;
  };
  // Matching is a case-insensitive substring test on the shown text. "10.2014" hits the display
  // form 1.10.2014, and "-4" hits "-4,25". The SQL-like text is matched as plain text and finds
  // nothing. Empty text removes the filter.
  const Case cases[] = {
      {"Nazev", "b", {"Brno", "Blansko", "Boskovice"}},
      {"Nazev", "KO", {"Blansko", "Boskovice"}},
      {"Den", "10.2014", {"Brno", "Blansko"}},
      {"Castka", "-4", {"Adamov"}},
      {"Nazev", "' OR 1=1 --", {}},
      {"Nazev", "", {"Brno", "Blansko", "Boskovice", "Adamov", "Žďár"}},
  };
  for (const Case& c : cases) {
    grid->Header()->FilterEditor(grid->ColumnOfField(QString::fromUtf8(c.field)))->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(Column(*grid, "Nazev"), c.names) << c.field << " " << c.text;
    // *c.text != 0 is true for every case except the empty one.
    EXPECT_EQ(grid->IsFiltered(), *c.text != 0) << c.text;
    // Clears the field's filter so the next case does not combine with this one.
    grid->SetFilterText(QString::fromUtf8(c.field), QString());
  }
  EXPECT_GE(changes, 6);

  grid->SetFilterText(QStringLiteral("Nazev"), QStringLiteral("o"));  // Brno, Boskovice, Adamov, Blansko
  grid->SetFilterText(QStringLiteral("Kod"), QStringLiteral("a"));
  // Filters on different columns combine. Of the four "o" rows, only Brno and Blansko have Kod A;
  // Adamov's NULL Kod matches nothing.
  EXPECT_EQ(Column(*grid, "Nazev"), (QStringList{"Brno", "Blansko"}));
  EXPECT_EQ(grid->VisibleValues(QStringLiteral("Den")),
            (QList<ConditionValue>{{"2014-10-01", false}, {"2014-10-01", false}}));
  EXPECT_EQ(grid->VisibleValues(QStringLiteral("Pocet")), (QList<ConditionValue>{{"3", false}, {"4", false}}));
  grid->ClearFilter();
  EXPECT_FALSE(grid->IsFiltered());
  // Row 3 is Adamov, whose NULL Kod comes back as an empty string with the null flag set.
  EXPECT_EQ(grid->VisibleValues(QStringLiteral("Kod")).at(3), (ConditionValue{QString(), true}));
}

TEST_F(GridTest, FooterSummariesFollowTheFilter) {
  auto grid = Grid();
  // 10.5 + 20 + 30 − 4.25 + 100 = 156.25. The Den count is 5 although Žďár's date is NULL.
  EXPECT_EQ(grid->FooterText(QStringLiteral("Castka")), QStringLiteral("156,25"));
  EXPECT_EQ(grid->FooterText(QStringLiteral("Den")), QStringLiteral("5"));
  EXPECT_EQ(grid->FooterText(QStringLiteral("Nazev")), QString());

  grid->SetFilterText(QStringLiteral("Nazev"), QStringLiteral("b"));
  // The "b" filter leaves Brno, Blansko and Boskovice: 10.5 + 20 + 30 = 60.5.
  EXPECT_EQ(grid->FooterText(QStringLiteral("Castka")), QStringLiteral("60,50"));
  EXPECT_EQ(grid->FooterText(QStringLiteral("Den")), QStringLiteral("3"));

  struct Case {
    const char* field;
    SummaryKind kind;
    const char* format;
    const char* expected;
  };
  // These run under the "b" filter. Pocet 3 + 4 + 5 = 12 with average 4; 60.5 / 3 ≈ 20.17;
  // "#,##0.00" gives 30,00. Min and max dates come from Boskovice and Brno. None leaves the footer
  // empty.
  const Case cases[] = {
      {"Pocet", SummaryKind::Sum, "##########", "12"},
      {"Pocet", SummaryKind::Average, "", "4"},
      {"Castka", SummaryKind::Average, "", "20,17"},
      {"Castka", SummaryKind::Min, "", "10,50"},
      {"Castka", SummaryKind::Max, "#,##0.00", "30,00"},
      {"Den", SummaryKind::Min, "", "1.9.2014"},
      {"Den", SummaryKind::Max, "", "1.10.2014"},
      {"Nazev", SummaryKind::Count, "", "3"},
      {"Castka", SummaryKind::None, "", ""},
  };
  for (const Case& c : cases) {
    grid->SetSummary(QString::fromUtf8(c.field), c.kind, QString::fromUtf8(c.format));
    EXPECT_EQ(grid->FooterText(QString::fromUtf8(c.field)), QString::fromUtf8(c.expected)) << c.field;
  }
  grid->SetFilterText(QStringLiteral("Nazev"), QStringLiteral("nothing like this"));
  grid->SetSummary(QStringLiteral("Pocet"), SummaryKind::Sum, QStringLiteral("##########"));
  // With no visible row the sum is 0, and the all-"#" picture prints nothing for zero.
  EXPECT_EQ(grid->FooterText(QStringLiteral("Pocet")), QString()) << "\"#\" shows nothing for zero";
}

TEST_F(GridTest, AmountsShowAsMoneyAndTheFooterSaysWhichSummary) {
  // "Castka" is a MONEY field; "Celkem" a plain number marked as money (a sum of amounts).
  DataGrid grid({});
  GridColumn total = Col("Celkem", SummaryKind::Sum);
  total.money = true;
  grid.SetColumns({Col("Nazev", SummaryKind::Count), Col("Castka", SummaryKind::Average), total, Col("Pocet", SummaryKind::Max)});
  grid.resize(600, 300);
  grid.show();
  // Celkem = Castka × 100 + 0.5, e.g. 10.5 → 1050.5 and −4.25 → −424.5.
  auto q = Open(QStringLiteral("SELECT Nazev, Castka, Castka * 100 + 0.5 AS Celkem, Pocet FROM T ORDER BY rowid"));
  grid.LoadFrom(*q);

  // Thousands are grouped with a no-break space; −424,50 is too small to need one.
  const QChar nbsp(0x00A0);
  EXPECT_EQ(Column(grid, "Castka"), (QStringList{"10,50", "20,00", "30,00", "-4,25", "100,00"}));
  EXPECT_EQ(Column(grid, "Celkem"), (QStringList{QStringLiteral("1") + nbsp + "050,50", QStringLiteral("2") + nbsp + "000,50",
                                                 QStringLiteral("3") + nbsp + "000,50", "-424,50",
                                                 QStringLiteral("10") + nbsp + "000,50"}));
  EXPECT_EQ(Column(grid, "Pocet"), (QStringList{"3", "4", "5", "1", "2"})) << "counts stay whole numbers";
  // Column 2 is Celkem; money-marked cells are right-aligned.
  const QModelIndex amount = grid.View()->model()->index(0, 2);
  EXPECT_EQ(amount.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

  struct Case {
    const char* field;
    const char* mark;
    QString text;
  };
  // 156.25 / 5 = 31.25; 1050.5 + 2000.5 + 3000.5 − 424.5 + 10000.5 = 15627.5; the largest Pocet is
  // 5.
  const Case cases[] = {
      {"Nazev", "Počet", QStringLiteral("5")},
      {"Castka", "Ø", QStringLiteral("31,25")},
      {"Celkem", "Σ", QStringLiteral("15") + nbsp + QStringLiteral("627,50")},
      {"Pocet", "Max", QStringLiteral("5")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(grid.FooterMark(QString::fromUtf8(c.field)), QString::fromUtf8(c.mark)) << c.field;
    EXPECT_EQ(grid.FooterText(QString::fromUtf8(c.field)), c.text) << c.field;
  }

  // Typed without the grouping, an amount is still found.
  grid.SetFilterText(QStringLiteral("Celkem"), QStringLiteral("10000"));
  // "10000" matches Žďár's 10 000,50 even though the shown text has the grouping space.
  EXPECT_EQ(Column(grid, "Nazev"), QStringList{"Žďár"});
}

TEST(GridFormat, PictureFormats) {
  struct Case {
    const char* format;
    double value;
    const char* expected;
  };
  // An all-"#" picture rounds to a whole number and is blank for 0. "0" digits force output;
  // "#.##" drops trailing decimal zeros. An empty picture prints the plain number, and literal
  // text such as "Kč " is kept.
  const Case cases[] = {
      {"##########", 1234.0, "1234"},  {"##########", 1234.6, "1235"}, {"##########", 0.0, ""},
      {"##########", -12.0, "-12"},   {"0.00", 0.0, "0,00"},           {"#,##0.00", 1234567.891, "1\u00A0234\u00A0567,89"},
      {"#.##", 2.5, "2,5"},           {"#.##", 2.0, "2"},              {"0", 0.4, "0"},
      {"", 2.5, "2,5"},               {"", 1e6, "1000000"},            {"Kč #,##0", 1500, "Kč 1\u00A0500"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloat(QString::fromUtf8(c.format), c.value), QString::fromUtf8(c.expected)) << c.format << " " << c.value;
}

TEST_F(GridTest, EqualNeighboursMergeAndRemergeAfterAFilter) {
  auto grid = Grid();
  // Kod: A, A, B, NULL, C
  EXPECT_EQ(grid->MergedRowSpan(0, QStringLiteral("Kod")), 2);
  EXPECT_EQ(grid->MergedRowSpan(2, QStringLiteral("Kod")), 1);
  EXPECT_EQ(grid->MergedRowSpan(0, QStringLiteral("Nazev")), 1) << "only the merging column";
  grid->SetFilterText(QStringLiteral("Nazev"), QStringLiteral("Bl"));
  // Only Blansko is left, so the merge is worked out again over the visible rows.
  EXPECT_EQ(grid->MergedRowSpan(0, QStringLiteral("Kod")), 1);
  grid->SetFilterText(QStringLiteral("Nazev"), QString());
  // After sorting, Kod reads C, A, B, A, NULL; the two A's are no longer neighbours, so nothing
  // merges.
  grid->SortByField(QStringLiteral("Nazev"), Qt::DescendingOrder);  // Žďár, Brno, Boskovice, Blansko, Adamov
  EXPECT_EQ(grid->MergedRowSpan(1, QStringLiteral("Kod")), 1);
  EXPECT_EQ(Column(*grid, "Kod"), (QStringList{"C", "A", "B", "A", ""}));
}

TEST_F(GridTest, SortingAndClearingIt) {
  auto grid = Grid();
  struct Case {
    const char* field;
    Qt::SortOrder order;
    QStringList names;
  };
  // Descending by Den: the two 1.10.2014 rows keep the data set's order, and the NULL date comes
  // last. Ascending by Nazev puts Žďár last.
  const Case cases[] = {
      {"Castka", Qt::AscendingOrder, {"Adamov", "Brno", "Blansko", "Boskovice", "Žďár"}},
      {"Den", Qt::DescendingOrder, {"Brno", "Blansko", "Boskovice", "Adamov", "Žďár"}},
      {"Nazev", Qt::AscendingOrder, {"Adamov", "Blansko", "Boskovice", "Brno", "Žďár"}},
  };
  for (const Case& c : cases) {
    grid->SortByField(QString::fromUtf8(c.field), c.order);
    EXPECT_EQ(Column(*grid, "Nazev"), c.names) << c.field;
  }
  grid->ClearSorting();
  EXPECT_EQ(Column(*grid, "Nazev"), (QStringList{"Brno", "Blansko", "Boskovice", "Adamov", "Žďár"}));
}

TEST_F(GridTest, HidingColumnsNeverTheLast) {
  auto grid = Grid();
  // A Kod filter is set first so that hiding Kod can be seen to drop it.
  grid->SetFilterText(QStringLiteral("Kod"), QStringLiteral("A"));
  grid->SetColumnHidden(QStringLiteral("Kod"), true);
  EXPECT_TRUE(grid->IsColumnHidden(QStringLiteral("Kod")));
  EXPECT_FALSE(grid->IsFiltered()) << "a hidden column keeps no filter";
  // Hiding all four remaining columns stops at Pocet, the last visible one.
  for (const char* field : {"Nazev", "Castka", "Den", "Pocet"}) grid->SetColumnHidden(QString::fromUtf8(field), true);
  EXPECT_FALSE(grid->IsColumnHidden(QStringLiteral("Pocet"))) << "the last visible column stays";
  grid->SetColumnHidden(QStringLiteral("Kod"), false);
  EXPECT_FALSE(grid->IsColumnHidden(QStringLiteral("Kod")));

  // Reloading with the same query keeps Nazev hidden.
  auto q = Open();
  grid->LoadFrom(*q);
  EXPECT_TRUE(grid->IsColumnHidden(QStringLiteral("Nazev"))) << "a reload keeps hidden columns";
}

TEST_F(GridTest, ColumnsShareTheWidth) {
  GridOptions options;
  // With automatic width the visible columns always add up to the viewport width: after a resize,
  // after one column is widened by hand, and after a column is hidden.
  options.columnAutoWidth = true;
  auto grid = Grid(options);
  auto total = [&] {
    int sum = 0;
    for (const char* field : {"Kod", "Nazev", "Castka", "Den", "Pocet"})
      if (!grid->IsColumnHidden(QString::fromUtf8(field))) sum += grid->ColumnWidth(QString::fromUtf8(field));
    return sum;
  };
  // Lets pending resize and layout events run before the widths are measured.
  QApplication::processEvents();
  EXPECT_EQ(total(), grid->View()->viewport()->width());
  grid->resize(900, 300);
  QApplication::processEvents();
  EXPECT_EQ(total(), grid->View()->viewport()->width());
  grid->View()->horizontalHeader()->resizeSection(1, 300);  // the person widens a column
  EXPECT_EQ(total(), grid->View()->viewport()->width());
  EXPECT_EQ(grid->ColumnWidth(QStringLiteral("Nazev")), 300);
  grid->SetColumnHidden(QStringLiteral("Den"), true);
  EXPECT_EQ(total(), grid->View()->viewport()->width());
}

TEST_F(GridTest, NavigatorMovesAndTellsThePosition) {
  auto grid = Grid();
  GridNavigator* navigator = grid->Navigator();
  // The Prior button is disabled on the first row.
  EXPECT_EQ(navigator->RecordInfo(), QStringLiteral("Record 1 of 5"));
  EXPECT_FALSE(navigator->ButtonWidget(GridNavigator::Button::Prior)->isEnabled());
  navigator->ButtonWidget(GridNavigator::Button::Next)->click();
  EXPECT_EQ(grid->CurrentRow(), 1);
  navigator->ButtonWidget(GridNavigator::Button::Last)->click();
  EXPECT_EQ(grid->CurrentRow(), 4);
  EXPECT_FALSE(navigator->ButtonWidget(GridNavigator::Button::Next)->isEnabled());
  navigator->ButtonWidget(GridNavigator::Button::First)->click();
  EXPECT_EQ(grid->CurrentRow(), 0);

  int refreshes = 0;
  QObject::connect(grid.get(), &DataGrid::RefreshRequested, [&] { ++refreshes; });
  navigator->ButtonWidget(GridNavigator::Button::Refresh)->click();
  EXPECT_EQ(refreshes, 1);

  EXPECT_FALSE(navigator->ButtonWidget(GridNavigator::Button::ClearFilter)->isEnabled());
  // Only Boskovice contains "bo", so the info shows 1 of 1 and the total of 5.
  grid->SetFilterText(QStringLiteral("Nazev"), QStringLiteral("bo"));
  EXPECT_EQ(navigator->RecordInfo(), QStringLiteral("Record 1 of 1 (filtered from 5)"));
  navigator->ButtonWidget(GridNavigator::Button::ClearFilter)->click();
  EXPECT_FALSE(grid->IsFiltered());

  // Writing the Czech resource switches the texts. Boskovice stays focused, so after the filter is
  // cleared it is record 3 of 5.
  ASSERT_TRUE(CreateLocaleResource(test::FreshDir(QStringLiteral("gridloc")) + QStringLiteral("/prog.cz.ini")));
  EXPECT_EQ(navigator->RecordInfo(), QStringLiteral("Záznam 3 z 5")) << "the focused row stays when the filter goes";
  EXPECT_EQ(navigator->ButtonWidget(GridNavigator::Button::Next)->toolTip(), QStringLiteral("Další záznam"));
  EXPECT_EQ(grid->Header()->FilterEditor(0)->placeholderText(), QStringLiteral("Filtr"));
}

// Separators are left out, so only real entries are compared.
QStringList ActionTexts(const QMenu& menu) {
  QStringList texts;
  for (QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text();
  return texts;
}

QAction* ActionNamed(const QMenu& menu, const QString& text) {
  for (QAction* action : menu.actions())
    if (action->text() == text) return action;
  return nullptr;
}

TEST_F(GridTest, HeaderMenuSortsFitsHidesAndShows) {
  auto grid = Grid();
  {
    // The English menu lives in its own block and is gone before the texts switch to Czech.
    std::unique_ptr<QMenu> menu(grid->CreateHeaderMenu(grid->ColumnOfField(QStringLiteral("Nazev")), nullptr));
    EXPECT_EQ(ActionTexts(*menu), (QStringList{"Sort Ascending", "Sort Descending", "Clear Sorting", "Footer", "Filter Row",
                                               "Remove This Column", "Columns", "Best Fit", "Best Fit (all columns)"}));
  }
  ASSERT_TRUE(CreateLocaleResource(test::FreshDir(QStringLiteral("gridloc")) + QStringLiteral("/prog.cz.ini")));
  const int nazev = grid->ColumnOfField(QStringLiteral("Nazev"));
  std::unique_ptr<QMenu> menu(grid->CreateHeaderMenu(nazev, nullptr));
  EXPECT_EQ(ActionTexts(*menu), (QStringList{"Seřadit vzestupně", "Seřadit sestupně", "Zrušit řazení", "Patička",
                                             "Řádek filtru", "Skrýt tento sloupec", "Zobrazené sloupce",
                                             "Optimální šířka", "Optimální šířka (všechny sloupce)"}));
  // The menu acts on the column it was built for, so sorting descending puts Žďár first.
  ActionNamed(*menu, QStringLiteral("Seřadit sestupně"))->trigger();
  EXPECT_EQ(grid->CellText(0, QStringLiteral("Nazev")), QStringLiteral("Žďár"));

  // The column is first narrowed to 40 so that Best Fit has to widen it past the longest name.
  grid->View()->horizontalHeader()->resizeSection(nazev, 40);
  ActionNamed(*menu, QStringLiteral("Optimální šířka"))->trigger();
  EXPECT_GT(grid->ColumnWidth(QStringLiteral("Nazev")), grid->View()->fontMetrics().horizontalAdvance(QStringLiteral("Boskovice")));

  ActionNamed(*menu, QStringLiteral("Skrýt tento sloupec"))->trigger();
  EXPECT_TRUE(grid->IsColumnHidden(QStringLiteral("Nazev")));
  // Column 0 is Kod, which is still visible. The column chooser submenu lists every field and
  // checks the visible ones.
  std::unique_ptr<QMenu> again(grid->CreateHeaderMenu(0, nullptr));
  QMenu* chooser = ActionNamed(*again, QStringLiteral("Zobrazené sloupce"))->menu();
  ASSERT_NE(chooser, nullptr);
  QAction* nazevItem = ActionNamed(*chooser, QStringLiteral("Nazev"));
  ASSERT_NE(nazevItem, nullptr);
  EXPECT_FALSE(nazevItem->isChecked());
  nazevItem->trigger();
  EXPECT_FALSE(grid->IsColumnHidden(QStringLiteral("Nazev")));

  // The footer is visible at first, so "Patička" hides it.
  ActionNamed(*again, QStringLiteral("Patička"))->trigger();
  EXPECT_FALSE(grid->FooterVisible());
}

TEST_F(GridTest, FooterMenuChoosesTheSummary) {
  auto grid = Grid();
  std::unique_ptr<QMenu> text(grid->CreateFooterMenu(grid->ColumnOfField(QStringLiteral("Nazev")), nullptr));
  EXPECT_EQ(ActionTexts(*text), (QStringList{"Sum", "Min", "Max", "Count", "Average", "None"}));
  // Nazev holds text, so Sum is disabled. None is checked because Grid() gives Nazev no summary.
  EXPECT_FALSE(ActionNamed(*text, QStringLiteral("Sum"))->isEnabled()) << "no sum of texts";
  EXPECT_TRUE(ActionNamed(*text, QStringLiteral("None"))->isChecked());
  ActionNamed(*text, QStringLiteral("Count"))->trigger();
  EXPECT_EQ(grid->FooterText(QStringLiteral("Nazev")), QStringLiteral("5"));

  std::unique_ptr<QMenu> amount(grid->CreateFooterMenu(grid->ColumnOfField(QStringLiteral("Castka")), nullptr));
  // Castka's Sum comes from Grid(); choosing Max changes both the footer and Summary().
  EXPECT_TRUE(ActionNamed(*amount, QStringLiteral("Sum"))->isChecked());
  ActionNamed(*amount, QStringLiteral("Max"))->trigger();
  EXPECT_EQ(grid->FooterText(QStringLiteral("Castka")), QStringLiteral("100,00"));
  EXPECT_EQ(grid->Summary(QStringLiteral("Castka")), SummaryKind::Max);
}

TEST_F(GridTest, AutomaticColumnsFollowTheDataSet) {
  GridOptions options;
  options.columnsMovable = true;
  DataGrid grid(options);
  // The columns are taken from the data set's fields in query order, so Kod, the fifth field, is
  // column 4.
  grid.SetAutoColumns();
  grid.resize(600, 300);
  grid.show();
  auto all = Open();
  grid.LoadFrom(*all);
  EXPECT_EQ(grid.ColumnCount(), 5);
  EXPECT_EQ(grid.FieldNameOfColumn(4), QStringLiteral("Kod"));
  EXPECT_TRUE(grid.View()->horizontalHeader()->sectionsMovable());
  grid.SetFilterText(QStringLiteral("Nazev"), QStringLiteral("br"));
  // A filter and a moved column are set up to check whether a reload keeps them.
  grid.View()->horizontalHeader()->moveSection(0, 3);

  auto same = Open();
  grid.LoadFrom(*same);
  EXPECT_EQ(grid.VisibleRowCount(), 1) << "same fields: the filter stays";
  EXPECT_EQ(grid.View()->horizontalHeader()->visualIndex(0), 3) << "and so does the column order";

  // Different fields rebuild the columns and drop the filter.
  auto other = Open(QStringLiteral("SELECT Nazev, Pocet FROM T"));
  grid.LoadFrom(*other);
  EXPECT_EQ(grid.ColumnCount(), 2);
  EXPECT_FALSE(grid.IsFiltered());
  EXPECT_EQ(grid.VisibleRowCount(), 5);
  grid.Clear();
  EXPECT_EQ(grid.ColumnCount(), 0);
}

TEST_F(GridTest, CopiesTheSelectedCells) {
  GridOptions options;
  // Three cells are selected: Brno and 10,50 in row 0, and Boskovice in row 2.
  options.cellSelection = true;
  auto grid = Grid(options);
  QTableView* view = grid->View();
  view->clearSelection();
  view->selectionModel()->select(view->model()->index(0, 1), QItemSelectionModel::Select);
  view->selectionModel()->select(view->model()->index(0, 2), QItemSelectionModel::Select);
  view->selectionModel()->select(view->model()->index(2, 1), QItemSelectionModel::Select);
  // The copy action is found by its standard Copy shortcut among the view's actions.
  for (QAction* action : view->actions())
    if (action->shortcut() == QKeySequence(QKeySequence::Copy)) action->trigger();
  // Cells are joined by tabs and rows by newlines, and row 2 gives only its one selected cell.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Brno\t10,50\nBoskovice"));
}

}  // namespace
}  // namespace hyd
