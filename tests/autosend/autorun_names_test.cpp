// The names a file entry's TIC file and orders get from its TicName: stable
// from run to run, and never shared by two entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "autosend/autorun.h"
#include "autosend/entrynames.h"
#include "autosend_fixture.h"

namespace {

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string Name(int i) {
  std::string digits = std::to_string(i);
  return "T" + std::string(5 - digits.size(), '0') + digits;
}

std::vector<AutoEntryName> HandNames(int count) {
  std::vector<AutoEntryName> names;
  for (int i = 10; i < 10 + count; ++i) names.push_back({false, Str<12>(Name(i))});
  return names;
}

TEST(AutoEntryNumbers, TwelveThousandHandWrittenNamesGetTheirOwnFiles) {
  const std::vector<AutoEntryName> names = HandNames(12000);
  const std::vector<EntryNumbers> numbers = AutoEntryNumberTable(names);
  ASSERT_EQ(numbers.size(), names.size());
  std::set<std::string> tics, orders;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    // A name that fits stays the TIC's name, as before.
    EXPECT_EQ(numbers[i].Tic.sv(), names[i].TicName.sv());
    EXPECT_TRUE(tics.insert(std::string(numbers[i].Tic.sv())).second) << numbers[i].Tic.sv();
    EXPECT_TRUE(orders.insert(std::string(numbers[i].Order.sv())).second) << numbers[i].Order.sv();
    EXPECT_EQ(numbers[i].Order.size(), 6u);
  }
  // The same file gives the same names again.
  const std::vector<EntryNumbers> again = AutoEntryNumberTable(names);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    EXPECT_EQ(again[i].Tic.sv(), numbers[i].Tic.sv());
    EXPECT_EQ(again[i].Order.sv(), numbers[i].Order.sv());
  }
}

TEST(AutoEntryNumbers, EditorNamesStayAndOtherNamesGiveWay) {
  struct Case {
    bool directory;
    const char* ticName;
    const char* tic;    // expected; "" when derived
    const char* order;  // expected; "" when derived
  } cases[] = {
      {false, "UT1", "UT1", "AUT1"},  // the editor's form
      {false, "UT1000", "UT1000", "A00000"},
      {false, "", "UT3", "AUT3"},        // no name: the position
      {true, "", "", ""},                // directory entries draw theirs
      {false, "HAND", "HAND", "AHAND"},  // short enough for both
      {false, "UT1", "", ""},            // the same name twice: the second gives way
      {false, "hand", "", ""},           // the same file name in another case
      {false, "TICNAME1", "", ""},       // longer than six characters
      {false, "TICNAME2", "", ""},       // the same first six
      {false, "A B", "", ""},            // not a file name
  };
  std::vector<AutoEntryName> names;
  for (const Case& c : cases) names.push_back({c.directory, Str<12>(c.ticName)});
  const std::vector<EntryNumbers> numbers = AutoEntryNumberTable(names);
  std::set<std::string> tics, orders;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::to_string(i) + " " + c.ticName);
    if (c.directory) {
      EXPECT_TRUE(numbers[i].Tic.empty());
      continue;
    }
    if (*c.tic) {
      EXPECT_EQ(numbers[i].Tic.sv(), c.tic);
    }
    if (*c.order) {
      EXPECT_EQ(numbers[i].Order.sv(), c.order);
    }
    const std::string tic(numbers[i].Tic.sv()), order(numbers[i].Order.sv());
    EXPECT_EQ(tic.find_first_not_of(
                  "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&'()-@^_`{}~abcdefghijklmnopqrstuvwxyz"),
              std::string::npos);
    EXPECT_FALSE(tic.empty());
    EXPECT_LE(tic.size(), 6u);
    EXPECT_LE(order.size(), 6u);
    std::string upperTic = tic, upperOrder = order;
    for (char& ch : upperTic) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    for (char& ch : upperOrder)
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(tics.insert(upperTic).second) << tic;
    EXPECT_TRUE(orders.insert(upperOrder).second) << order;
  }
}

// Editor names claimed out of place, hand names that spell an editor's name in
// another case, and names past the short forms: each gets what it got before.
TEST(AutoEntryNumbers, ClaimsAcrossPositionsGiveTheSameNames) {
  constexpr std::size_t kCount = 10006;
  std::vector<AutoEntryName> names(kCount);
  struct Case {
    std::size_t position;
    bool directory;
    const char* ticName;
    const char* tic;
    const char* order;
  } cases[] = {
      {1, false, "UT3", "UT3", "AUT3"},  // takes position 3's names early
      {2, false, "", "UT2", "AUT2"},
      {3, false, "", "VK39EX", "B88139"},     // its names are gone
      {4, false, "ut2", "V85MXI", "BB0FUI"},  // position 2's name in lower case
      {5, false, "UT5", "UT5", "AUT5"},
      {6, false, "U00004", "VFFNB4", "BCPQZ0"},  // position 10004's TIC name
      {7, false, "AUT7", "AUT7", "AAUT7"},
      {8, false, "UT1000", "UT1000", "A00000"},
      {9, false, "00000", "00000", "BZXCCF"},  // position 1000's order, behind its "A"
      {10, false, "", "UT10", "AUT10"},
      {11, false, "UT10", "VGAK7D", "BDEOMT"},  // position 10's, taken
      {12, false, "uT12", "V9LXMR", "BRLN3J"},  // a hand name an editor name later takes
      {13, false, "UT12", "UT12", "AUT12"},
      {14, true, "", "", ""},
      {15, false, "UT10005", "U00005", "A006Y5"},  // a coded position, taken early
      {16, false, "A0000", "A0000", "AA0000"},     // order "AA0000": position 1000 + 36^4 * 10
      {17, false, "UT999999999", "UZD97Z", "AZDG5Z"},
      {18, false, "UT999999998", "UZD97Y", "AZDG5Y"},
      {19, false, "UT998320383", "VXJFPN", "B6AKDR"},  // the same names as position 17's
      {10004, false, "", "U00004", "A006Y4"},
      {10005, false, "", "VK39EZ", "B8813B"},
      {10006, false, "u00000", "VNDQR0", "BOPV8G"},  // position 10000's TIC name
  };
  for (const Case& c : cases) names[c.position - 1] = {c.directory, Str<12>(c.ticName)};
  const std::vector<EntryNumbers> numbers = AutoEntryNumberTable(names);
  ASSERT_EQ(numbers.size(), kCount);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    const EntryNumbers& n = numbers[c.position - 1];
    EXPECT_EQ(n.Tic.sv(), c.tic);
    EXPECT_EQ(n.Order.sv(), c.order);
  }
  // The entries between keep the names of their positions.
  for (std::size_t position : {20u, 9999u, 10000u, 10003u}) {
    Str<6> tic, order;
    AutoEntryTicNumbers(static_cast<int>(position), tic, order);
    EXPECT_EQ(numbers[position - 1].Tic.sv(), tic.sv());
    EXPECT_EQ(numbers[position - 1].Order.sv(), order.sv());
  }
}

class AutoRunNamesTest : public AutoSendTest {
 protected:
  // KELDRIN.AUT with the entries as they stand, TicName included.
  void WriteEntries(const std::vector<AutoSendEntryRec>& entries) {
    std::string bytes;
    for (const AutoSendEntryRec& e : entries) {
      std::uint8_t record[kAutoRecordSize];
      EncodeAutoSendEntry(e, record);
      bytes.append(reinterpret_cast<const char*>(record), kAutoRecordSize);
    }
    WriteFile("KELDRIN.AUT", bytes);
  }
  // T<first> .. T<last>, each sending a file of its own.
  std::vector<AutoSendEntryRec> HandWrittenEntries(int first, int last) {
    std::vector<AutoSendEntryRec> entries;
    for (int i = first; i <= last; ++i) {
      AutoSendEntryRec e = Entry(kFidoBox, InboundFile("F" + std::to_string(i) + ".ZIP", "x"));
      e.TicName = Name(i);
      entries.push_back(e);
    }
    return entries;
  }
};

TEST_F(AutoRunNamesTest, TwelveThousandNamesSharingTheirStartKeepTheirOwnOrders) {
  constexpr int kFirst = 10, kLast = 12009;
  WriteEntries(HandWrittenEntries(kFirst, kLast));
  RunAutoSend(AutoSend, Config);

  // Each TIC file is attached by an order of its own.
  std::set<std::string> attached;
  for (const auto& e : std::filesystem::directory_iterator(HostFile("POINT/AUTOEXEC"))) {
    std::string name = e.path().filename().string();
    if (!name.starts_with("mb")) continue;
    std::string text = ReadFile("POINT/AUTOEXEC/" + name);
    std::size_t at = text.find("Betreff:    ");
    ASSERT_NE(at, std::string::npos) << name;
    attached.insert(text.substr(at + 12, text.find('\r', at) - at - 12));
  }
  std::set<std::string> expected;
  for (int i = kFirst; i <= kLast; ++i) expected.insert("TK" + Name(i) + ".TIC");
  EXPECT_EQ(attached, expected);
  for (int i : {kFirst, 19, kLast}) {
    EXPECT_TRUE(TicThere(Name(i)));
    EXPECT_TRUE(Has(ReadFile("POINT/AUTOEXEC/ma" + Name(i) + ".MSG"),
                    Line("Datei:      C:\\FILES\\IN\\F" + std::to_string(i) + ".ZIP")));
  }
}

TEST_F(AutoRunNamesTest, TheNextRunReplacesWhatTheLastLeft) {
  WriteEntries(HandWrittenEntries(10, 19));
  RunAutoSend(AutoSend, Config);
  const std::string outbound = Listing("POINT/OUTBOUND"), orders = Listing("POINT/AUTOEXEC");
  RunAutoSend(AutoSend, Config);
  EXPECT_EQ(Listing("POINT/OUTBOUND"), outbound);
  EXPECT_EQ(Listing("POINT/AUTOEXEC"), orders);
  EXPECT_EQ(std::count(orders.begin(), orders.end(), ' '), 20);
}

}  // namespace
