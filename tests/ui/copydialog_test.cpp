// The "VT COPY" dialog during a real copy (offscreen).
// Plan: the form's fixed texts and size; during a copy the labels show the
// current source and target, the bars and the total follow the blocks, and the
// dialog is gone afterwards; a click on Stop, closing the window and Esc each
// stop the copy after the current block, leaving no partial file.
// With HYD_VTCOPY_SCREENSHOT=<file.png> the dialog is grabbed mid-copy.
#include "copytesthelpers.h"
#include "testsupport.h"

#include "fileutil/filecopy.h"
#include "ui/copydialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

using hyd::TFormVTcopy;
using hyd::test::FreshDir;
using hyd::test::Pattern;
using hyd::test::ReadFileBytes;
using hyd::test::RecordingHost;
using hyd::test::WriteFileBytes;

namespace {

// Wraps the dialog's progress and calls back after every block.
struct ObservedProgress : hyd::CopyProgress {
  // Each override forwards to the dialog's own progress first, so the form is already updated when
  // onBlock looks at it.
  std::unique_ptr<hyd::CopyProgress> inner;
  std::function<void(int block)> onBlock;
  int blocks = 0;
  void SetTotals(int n, std::int64_t b) override { inner->SetTotals(n, b); }
  void BeginFile(const QString& s, const QString& t, std::int64_t z) override { inner->BeginFile(s, t, z); }
  // blocks counts Advance calls from 1, so the callback for the first block receives 1.
  void Advance(std::int64_t f, std::int64_t t) override {
    inner->Advance(f, t);
    ++blocks;
    if (onBlock) onBlock(blocks);
  }
  bool StopRequested() override { return inner->StopRequested(); }
  void ScanningFile(const QString& s) override { inner->ScanningFile(s); }
};

void UseDialog(RecordingHost& host, std::function<void(int)> onBlock) {
  // onBlock is captured by value, so the factory still works after UseDialog returns.
  host.progressFactory = [onBlock](const QString& caption) {
    auto observed = std::make_unique<ObservedProgress>();
    observed->inner = hyd::CreateVTCopyProgress(caption);
    observed->onBlock = onBlock;
    return observed;
  };
}

}  // namespace

TEST(TFormVTcopy, FixedTextsAndSize) {
  TFormVTcopy form;
  EXPECT_EQ(form.windowTitle(), QStringLiteral("VT COPY"));
  EXPECT_EQ(form.size(), QSize(515, 200));
  const std::pair<QLabel*, const char*> labels[] = {
      {form.Label1, "Zdroj :"}, {form.Label2, "Cíl .... :"},          {form.LZdroj, "*.*"},
      {form.LCil, "*.*"},       {form.Label5, "Cílový soubor"},       {form.Label3, "0%"},
      {form.Label4, "100%"},    {form.Label6, "Celkově zkopírováno"}, {form.LCC, "0 Kb"},
  };
  for (const auto& [label, text] : labels) EXPECT_EQ(label->text(), QString::fromUtf8(text));
  EXPECT_EQ(form.Button1->text(), QStringLiteral("Stop"));
  EXPECT_EQ(form.TrackBar1->pageStep(), 4);
  EXPECT_EQ(form.TrackBar1->focusPolicy(), Qt::NoFocus);
  // Every control lies inside the window, and the total does not overlap its caption.
  for (QWidget* w : form.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    EXPECT_TRUE(form.rect().contains(w->geometry())) << w->metaObject()->className();
  EXPECT_GT(form.LCC->x(), form.Label6->geometry().right());
  // Instance points at a live form; the copy tests below expect it to be null again once the copy
  // has finished.
  EXPECT_EQ(TFormVTcopy::Instance(), &form);
}

TEST(TFormVTcopy, ShowsTheCopyAsItRuns) {
  const QString src = FreshDir(QStringLiteral("src"));
  const QString dest = FreshDir(QStringLiteral("dest"));
  // BIG.BIN is 3145828 bytes: 384 full 8192-byte blocks plus one 100-byte block. SMALL.BIN fits in
  // a single block.
  WriteFileBytes(src + "/BIG.BIN", Pattern(3 * 1048576 + 100, 1));
  WriteFileBytes(src + "/SMALL.BIN", Pattern(5000, 2));

  RecordingHost host;
  int checkedBlocks = 0;
  bool sawMegabytes = false;
  const QString screenshot = qEnvironmentVariable("HYD_VTCOPY_SCREENSHOT");
  UseDialog(host, [&](int block) {
    TFormVTcopy* form = TFormVTcopy::Instance();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("VT COPY"));
    EXPECT_TRUE(form->isModal());
    // The track bar spans both files in whole KiB: 3150828 / 1024 = 3076.
    EXPECT_EQ(form->TrackBar1->maximum(), (3 * 1048576 + 100 + 5000) / 1024);
    // 3145828 / 8192 = 384, plus the last partial block, gives 385.
    const int bigBlocks = (3 * 1048576 + 100) / 8192 + 1;
    if (block <= bigBlocks) {
      EXPECT_TRUE(form->LZdroj->toolTip().endsWith(QLatin1String("BIG.BIN")));
      EXPECT_EQ(form->LCil->toolTip(), QDir(dest).filePath(QStringLiteral("BIG.BIN")));
      EXPECT_EQ(form->ProgressBar1->maximum(), (3 * 1048576 + 100) / 1024);
      // Each block adds 8 KiB, so block 385 would reach 3080. It is capped at the file's 3072.
      EXPECT_EQ(form->ProgressBar1->value(), std::min(block * 8, form->ProgressBar1->maximum()));
    } else {
      EXPECT_TRUE(form->LZdroj->toolTip().endsWith(QLatin1String("SMALL.BIN")));
      // 5000 / 1024 = 4.
      EXPECT_EQ(form->ProgressBar1->maximum(), 4);
    }
    // Bytes copied so far, capped at BIG's size. SMALL's one block completes both files.
    const std::int64_t copied = block <= bigBlocks ? std::min<std::int64_t>(block * 8192LL, 3 * 1048576 + 100)
                                                   : 3 * 1048576 + 100 + 5000;
    EXPECT_EQ(form->TrackBar1->value(), copied / 1024);
    // 64 blocks × 8192 = 524288 bytes = 512 KiB.
    if (block == 64) {
      EXPECT_EQ(form->LCC->text(), QStringLiteral("512 KiloBytů"));
    }
    // 200 blocks = 1638400 bytes ≈ 1.56 MiB. The expected "1 Megabytů" means whole megabytes
    // rounded down.
    if (block == 200) {
      EXPECT_EQ(form->LCC->text(), QStringLiteral("1 Megabytů"));
      sawMegabytes = true;
      // The grab runs inside the block callback, so the image shows the dialog in the middle of
      // the copy.
      if (!screenshot.isEmpty()) {
        EXPECT_TRUE(form->grab().save(screenshot));
      }
    }
    ++checkedBlocks;
  });

  EXPECT_TRUE(hyd::CopyWithProgress(host, src + "/*.BIN", dest));
  EXPECT_TRUE(sawMegabytes);
  // 385 blocks for BIG.BIN plus 1 for SMALL.BIN.
  EXPECT_EQ(checkedBlocks, (3 * 1048576 + 100) / 8192 + 1 + 1);
  EXPECT_EQ(TFormVTcopy::Instance(), nullptr);  // the dialog lives for one copy
  EXPECT_EQ(ReadFileBytes(dest + "/BIG.BIN"), Pattern(3 * 1048576 + 100, 1));
  EXPECT_EQ(ReadFileBytes(dest + "/SMALL.BIN"), Pattern(5000, 2));
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST(TFormVTcopy, StopEndsTheCopyAfterTheCurrentBlock) {
  struct Case {
    const char* name;
    std::function<void(TFormVTcopy&)> stop;
  };
  const Case cases[] = {
      {"Stop button", [](TFormVTcopy& form) { QTest::mouseClick(form.Button1, Qt::LeftButton); }},
      {"window closed", [](TFormVTcopy& form) { form.close(); }},
      {"Esc", [](TFormVTcopy& form) { QTest::keyClick(&form, Qt::Key_Escape); }},
  };
  for (const Case& c : cases) {
    // Labels any failure with the way the copy was stopped, since all three cases share one loop.
    SCOPED_TRACE(c.name);
    const QString src = FreshDir(QStringLiteral("src"));
    const QString dest = FreshDir(QStringLiteral("dest"));
    // A.BIN needs 13 blocks (100000 / 8192 = 12 full blocks plus one partial), so stopping at
    // block 2 cuts into the first file.
    WriteFileBytes(src + "/A.BIN", Pattern(100000, 1));
    WriteFileBytes(src + "/B.BIN", Pattern(100, 2));
    RecordingHost host;
    int blocks = 0;
    UseDialog(host, [&](int block) {
      blocks = block;
      // The stop happens inside block 2's callback; blocks == 2 afterwards shows that no further
      // block followed.
      if (block == 2) c.stop(*TFormVTcopy::Instance());
    });
    // A stopped copy still returns true and reports no error.
    EXPECT_TRUE(hyd::CopyWithProgress(host, src + "/*.BIN", dest));
    EXPECT_EQ(blocks, 2);
    // Hidden files are listed too, so neither a partial A.BIN nor any other leftover is in dest.
    // B.BIN is never started.
    EXPECT_TRUE(QDir(dest).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_TRUE(host.errors.isEmpty());
    EXPECT_EQ(TFormVTcopy::Instance(), nullptr);
  }
}
