// The records of the export file from any field values: the input's lines
// are the texts, its first bytes the amounts. Every record keeps its field
// count (53 or 15), one line, and no character the code page lacks (which the
// encoder would write as byte 0x1A).
#include "fuzzsupport.h"

#include "export/exportfile.h"
#include "export/exportrecords.h"

#include <cstring>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  hyd::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace hyd;
  double amounts[4] = {0, 0, 0, 0};
  const size_t numbers = std::min(size, sizeof amounts);
  std::memcpy(amounts, data, numbers);
  QStringList texts = fuzz::Lines(fuzz::Text(data + numbers, size - numbers));
  while (texts.size() < 16) texts.append(QString());
  HeaderValues header;
  header.obdobi = texts[0];
  header.faktura = texts[1];
  header.vystaveni = texts[2];
  header.splatnost = texts[3];
  header.kcMD = amounts[0];
  header.invoiceVatTotal = amounts[1];
  header.customerCode = CustomerCode(texts[4], texts[5]);
  header.customer = {texts[6], texts[7], texts[8], texts[9], texts[10], texts[11], texts[12]};
  QStringList records{HeaderRecord(header)};
  for (const ItemKind kind : {ItemKind::Water, ItemKind::Sewage, ItemKind::Rounding})
    records.append(ItemRecord(kind, {amounts[0], amounts[1], amounts[2], amounts[3], texts[13]}));
  records.append(AdvanceRecord({amounts[2], amounts[3], amounts[0], texts[14]}));
  MoneyText(amounts[3]);
  TrimField(texts[15]);
  for (const QString& record : records) {
    const qsizetype fields = record.count(kFieldSeparator) + 1;
    if (fields != (record.startsWith(QLatin1Char('H')) ? 53 : 15)) __builtin_trap();
  }
  const QByteArray bytes = ExportFileBytes(records);
  if (bytes.count("\r\n") != records.size() || bytes.count('\n') != records.size() || bytes.contains('\x1a'))
    __builtin_trap();
  return 0;
}
