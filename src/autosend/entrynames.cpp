#include "autosend/entrynames.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/textutil.h"

namespace {

constexpr std::string_view kBase36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr long long kFourPlaces = 36LL * 36 * 36 * 36;
constexpr std::uint32_t kFivePlaces = 36u * 36 * 36 * 36 * 36;

// prefix + one character of lead (which leaves out the character that
// follows the prefix in the short names) + four base-36 places of k.
Str<6> CodedNumber(std::string_view prefix, char skipped, long long k) {
  Text lead;
  for (char c : kBase36)
    if (c != skipped) lead += c;
  long long first = k / kFourPlaces;
  if (first >= static_cast<long long>(lead.size())) first = static_cast<long long>(lead.size()) - 1;
  Text out = prefix;
  out += lead[static_cast<std::size_t>(first)];
  long long rest = k % kFourPlaces;
  char places[4];
  for (int i = 3; i >= 0; --i) {
    places[i] = kBase36[static_cast<std::size_t>(rest % 36)];
    rest /= 36;
  }
  out += std::string_view(places, 4);
  return Str<6>(out);
}

// The position an editor's TicName stands for; 0 when it is not one.
int EditorPosition(std::string_view name, int position) {
  if (name.empty()) return position;
  if (name.size() <= 2 || name.substr(0, 2) != "UT") return 0;
  std::string_view digits = name.substr(2);
  if (digits.size() > 9 || digits[0] == '0' ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return 0;
  return std::stoi(std::string(digits));
}

bool IsNameChar(unsigned char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c != 0 &&
         std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsFileNamePart(std::string_view name, std::size_t maxLength) {
  if (name.empty() || name.size() > maxLength) return false;
  for (char c : name)
    if (!IsNameChar(static_cast<unsigned char>(c))) return false;
  return true;
}

// A name of at most seven characters as one number, never 0: its letters
// in upper case (file names do not tell case apart), its length and the top
// bit in the top byte.
std::uint64_t Packed(std::string_view name) {
  std::uint64_t key = (1ull << 63) | static_cast<std::uint64_t>(name.size()) << 56;
  for (std::size_t i = 0; i < name.size() && i < 7; ++i)
    key |= static_cast<std::uint64_t>(static_cast<unsigned char>(UpCaseChar(name[i]))) << (8 * i);
  return key;
}

// FNV-1a, the same on every machine.
std::uint32_t HashOf(char salt, std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (char c : std::string(1, salt) + std::string(text)) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

// The names a set of entries has taken, in upper case.
class TakenNames {
 public:
  // Names are at most six characters long.
  bool Claim(std::string_view name) {
    if ((count_ + 1) * 4 > slots_.size() * 3) Grow();
    return Insert(Packed(name));
  }
  bool Has(std::string_view name) const {
    if (slots_.empty()) return false;
    const std::uint64_t key = Packed(name);
    for (std::size_t i = SlotOf(key); slots_[i] != 0; i = (i + 1) % slots_.size())
      if (slots_[i] == key) return true;
    return false;
  }

  // prefix + five base-36 places from the TicName; the next free one when
  // another entry has it. The prefix is no first character of the other
  // families of names (editor's U and A, a box character, digits).
  Str<6> Derived(char prefix, std::string_view ticName) {
    std::uint32_t k = HashOf(prefix, ticName) % kFivePlaces;
    for (;;) {
      char out[6] = {prefix};
      std::uint32_t rest = k;
      for (int i = 5; i >= 1; --i) {
        out[i] = kBase36[rest % 36];
        rest /= 36;
      }
      Str<6> name(std::string_view(out, 6));
      if (Claim(name)) return name;
      k = (k + 1) % kFivePlaces;
    }
  }

 private:
  std::size_t SlotOf(std::uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) % slots_.size();
  }
  bool Insert(std::uint64_t key) {
    for (std::size_t i = SlotOf(key);; i = (i + 1) % slots_.size()) {
      if (slots_[i] == key) return false;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++count_;
        return true;
      }
    }
  }
  void Grow() {
    std::vector<std::uint64_t> old(std::max<std::size_t>(64, slots_.size() * 2), 0);
    old.swap(slots_);
    count_ = 0;
    for (std::uint64_t key : old)
      if (key != 0) Insert(key);
  }

  // Open addressing over the packed names, 0 for a free slot.
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};

// Positions up to here have names of their own, which no higher position
// shares; beyond, the coded names run out of leading characters.
constexpr long long kLastDistinct = 1000 + 34 * kFourPlaces - 1;

// The position whose coded name (prefix, lead without skipped, four base-36
// places) this upper-case name is; 0 when none is.
long long CodedPosition(std::string_view name, char prefix, char skipped, long long base) {
  if (name.size() != 6 || name[0] != prefix || name[1] == skipped) return 0;
  std::size_t first = kBase36.find(name[1]);
  if (first == std::string_view::npos) return 0;
  if (first > kBase36.find(skipped)) --first;
  long long k = static_cast<long long>(first);
  for (char c : name.substr(2)) {
    const std::size_t digit = kBase36.find(c);
    if (digit == std::string_view::npos) return 0;
    k = k * 36 + static_cast<long long>(digit);
  }
  return k + base;
}

// The position whose short name is prefix and the decimal position up to last.
long long ShortPosition(std::string_view name, std::string_view prefix, long long last) {
  if (!name.starts_with(prefix)) return 0;
  const std::string_view digits = name.substr(prefix.size());
  if (digits.empty() || digits.size() > 4 || digits[0] == '0' ||
      digits.find_first_not_of("0123456789") != std::string_view::npos)
    return 0;
  const long long position = std::stoll(std::string(digits));
  return position <= last ? position : 0;
}

// The position of at most kLastDistinct whose TicNumber (TicNumber2 when
// order) a name is, in any case; 0 when none.
long long PositionOfName(std::string_view name, bool order) {
  std::string upper(name);
  for (char& c : upper) c = UpCaseChar(c);
  const long long position =
      order ? std::max(ShortPosition(upper, "AUT", 999), CodedPosition(upper, 'A', 'U', 1000))
            : std::max(ShortPosition(upper, "UT", 9999), CodedPosition(upper, 'U', 'T', 10000));
  return position <= kLastDistinct ? position : 0;
}

// The names taken so far: the editor's names of the entries that carry those
// of their own position as a bit each, all others in full.
struct Claims {
  std::vector<bool> Own;
  TakenNames Tics, Orders;

  bool OwnTaken(std::string_view name, bool order) const {
    const long long position = PositionOfName(name, order);
    return position > 0 && static_cast<std::size_t>(position) <= Own.size() &&
           Own[static_cast<std::size_t>(position - 1)];
  }
  bool ClaimTic(std::string_view name) { return !OwnTaken(name, false) && Tics.Claim(name); }
  bool ClaimOrder(std::string_view name) { return !OwnTaken(name, true) && Orders.Claim(name); }
};

}  // namespace

void AutoEntryTicNumbers(int position, Str<6>& ticNumber, Str<6>& ticNumber2) {
  // Up to 9999 "UT" and the position fit the six characters; beyond, "U", a
  // second character other than T and four base-36 places.
  if (position <= 9999)
    ticNumber = "UT" + std::to_string(position);
  else
    ticNumber = CodedNumber("U", 'T', position - 10000);
  // "A" before the short names up to 999; beyond, "A", a second character
  // other than U and four base-36 places.
  if (position <= 999)
    ticNumber2 = "AUT" + std::to_string(position);
  else
    ticNumber2 = CodedNumber("A", 'U', position - 1000);
}

EntryNumbers EntryNumberTable::operator[](std::size_t index) const {
  EntryNumbers n;
  if (own_[index]) {
    AutoEntryTicNumbers(static_cast<int>(index) + 1, n.Tic, n.Order);
    return n;
  }
  auto at = std::lower_bound(others_.begin(), others_.end(), index,
                             [](const auto& other, std::size_t i) { return other.first < i; });
  if (at != others_.end() && at->first == index) n = at->second;
  return n;
}

EntryNumberTable AutoEntryNumberTable(std::size_t count,
                                      const std::function<AutoEntryName(std::size_t)>& entryAt) {
  Claims claims;
  claims.Own.reserve(count);
  std::vector<std::pair<std::uint32_t, EntryNumbers>> others;
  std::vector<std::pair<std::uint32_t, Str<12>>> handWritten;
  // The editor's names first, in file order: no hand-written name may take one of them.
  for (std::size_t i = 0; i < count; ++i) {
    const AutoEntryName entry = entryAt(i);
    const auto index = static_cast<std::uint32_t>(i);
    const int own = static_cast<int>(i) + 1;
    const int position = entry.IsDirectoryEntry ? -1 : EditorPosition(entry.TicName, own);
    bool mine = false;
    if (position > 0) {
      EntryNumbers n;
      AutoEntryTicNumbers(position, n.Tic, n.Order);
      if (position == own && own <= kLastDistinct) {
        // A position's names belong to no other position: one look tells.
        mine = !claims.Tics.Has(n.Tic);
        if (mine)
          claims.Own.push_back(true);
        else
          handWritten.emplace_back(index, entry.TicName);
      } else if (claims.ClaimTic(n.Tic) && claims.ClaimOrder(n.Order)) {
        others.emplace_back(index, n);
      } else {
        handWritten.emplace_back(index, entry.TicName);
      }
    } else if (position == 0) {
      handWritten.emplace_back(index, entry.TicName);
    }
    if (!mine) claims.Own.push_back(false);
  }
  for (const auto& [index, ticName] : handWritten) {
    std::string_view name = ticName;
    EntryNumbers n;
    // A name that fits stays what it was, so its TIC file is still replaced.
    if (IsFileNamePart(name, 6) && claims.ClaimTic(name))
      n.Tic = Str<6>(name);
    else
      n.Tic = claims.Tics.Derived('V', name);
    if (IsFileNamePart(name, 5) && claims.ClaimOrder("A" + std::string(name)))
      n.Order = Str<6>("A" + std::string(name));
    else
      n.Order = claims.Orders.Derived('B', name);
    others.emplace_back(index, n);
  }
  std::sort(others.begin(), others.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  others.shrink_to_fit();
  return {std::move(claims.Own), std::move(others)};
}

std::vector<EntryNumbers> AutoEntryNumberTable(const std::vector<AutoEntryName>& entries) {
  const EntryNumberTable table =
      AutoEntryNumberTable(entries.size(), [&](std::size_t i) { return entries[i]; });
  std::vector<EntryNumbers> out(table.size());
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = table[i];
  return out;
}
