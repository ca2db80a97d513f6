// The content the demo billing data is made of (internal to demodata.cpp):
// municipalities with their streets, postcodes and cost centres, Czech first
// names and surnames, firms and public customers, statistic codes with their
// accounts, and a small deterministic random number generator.
#pragma once

#include <QString>

#include <vector>

namespace hyd::demo {

struct Town {
  int code;         // municipality code (PROSALDO.Obec, STREDISK.Obec)
  QString name;
  QString postcode;
  std::vector<QString> streets;  // empty: a village with house numbers only
  int weight;       // share of customers
};

const std::vector<Town>& Towns();

struct Surname {
  QString male;
  QString female;
};

const std::vector<QString>& MaleFirstNames();
const std::vector<QString>& FemaleFirstNames();
const std::vector<Surname>& Surnames();
const std::vector<QString>& FirmKinds();    // "Pekařství", "Autoservis", ...
const std::vector<QString>& FirmForms();    // "s.r.o.", "a.s.", "" ...
const std::vector<QString>& PublicKinds();  // "Základní škola", "Mateřská škola", ...

struct Statistic {
  int code;
  QString description;
};
const std::vector<Statistic>& Statistics();

// splitmix64: small, fast and the same on every platform for a given seed.
class Random {
 public:
  explicit Random(quint64 seed) : m_state(seed) {}
  quint64 Next() {
    quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Between(int low, int high) {  // inclusive
    return low + static_cast<int>(Next() % static_cast<quint64>(high - low + 1));
  }
  bool Percent(int chance) { return Between(0, 99) < chance; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<size_t>(Between(0, static_cast<int>(items.size()) - 1))];
  }

 private:
  quint64 m_state;
};

}  // namespace hyd::demo
