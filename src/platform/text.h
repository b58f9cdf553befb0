// The length-limited text of the whole program: at most N bytes (N <= 255),
// assigning a longer text keeps its first N bytes, as a Pascal short string does.
// Bytes are code page 437.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

template <std::size_t N>
class Str {
  static_assert(N >= 1 && N <= 255, "a text holds at most 255 characters");

 public:
  static constexpr std::size_t kMax = N;

  constexpr Str() = default;
  constexpr Str(std::string_view s) { assign(s); }
  constexpr Str(const char* s) { assign(std::string_view(s)); }
  template <std::size_t M>
  constexpr Str(const Str<M>& other) {
    assign(other.sv());
  }

  constexpr Str& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  constexpr Str& operator=(const char* s) {
    assign(std::string_view(s));
    return *this;
  }
  template <std::size_t M>
  constexpr Str& operator=(const Str<M>& other) {
    assign(other.sv());
    return *this;
  }

  constexpr void assign(std::string_view s) {
    len_ = static_cast<std::uint8_t>(std::min(s.size(), N));
    for (std::size_t i = 0; i < len_; ++i) data_[i] = s[i];
  }

  constexpr std::size_t size() const { return len_; }
  constexpr std::size_t length() const { return len_; }
  constexpr bool empty() const { return len_ == 0; }
  constexpr std::string_view sv() const { return std::string_view(data_, len_); }
  constexpr operator std::string_view() const { return sv(); }
  std::string str() const { return std::string(data_, len_); }
  constexpr const char* data() const { return data_; }

  // 0-based access; at(p) is the Pascal position p (1-based), 0 beyond the end.
  constexpr char& operator[](std::size_t i) { return data_[i]; }
  constexpr char operator[](std::size_t i) const { return data_[i]; }
  constexpr char at(std::size_t pos) const { return pos >= 1 && pos <= len_ ? data_[pos - 1] : 0; }
  constexpr char back() const { return len_ ? data_[len_ - 1] : 0; }

  // Appends what still fits.
  constexpr Str& operator+=(std::string_view s) {
    std::size_t n = std::min(s.size(), N - len_);
    for (std::size_t i = 0; i < n; ++i) data_[len_ + i] = s[i];
    len_ = static_cast<std::uint8_t>(len_ + n);
    return *this;
  }
  constexpr Str& operator+=(char c) {
    if (len_ < N) data_[len_++] = c;
    return *this;
  }
  template <std::size_t M>
  constexpr Str& operator+=(const Str<M>& s) {
    return *this += s.sv();
  }

  // Sets the length; new bytes become blanks.
  constexpr void resize(std::size_t n) {
    n = std::min(n, N);
    for (std::size_t i = len_; i < n; ++i) data_[i] = ' ';
    len_ = static_cast<std::uint8_t>(n);
  }
  constexpr void clear() { len_ = 0; }

  friend constexpr bool operator==(const Str& a, const Str& b) { return a.sv() == b.sv(); }
  friend constexpr bool operator==(const Str& a, std::string_view b) { return a.sv() == b; }
  friend constexpr auto operator<=>(const Str& a, const Str& b) { return a.sv() <=> b.sv(); }

 private:
  std::uint8_t len_ = 0;
  char data_[N]{};
};

using Text = Str<255>;

// Concatenation yields a Text, cut at 255 like every Pascal string expression.
inline Text operator+(const Text& a, std::string_view b) {
  Text r = a;
  r += b;
  return r;
}
template <std::size_t N>
requires(N != 255) inline Text operator+(const Str<N>& a, std::string_view b) {
  Text r = a;
  r += b;
  return r;
}
inline Text operator+(std::string_view a, const Text& b) {
  Text r = a;
  r += b.sv();
  return r;
}
template <std::size_t N>
requires(N != 255) inline Text operator+(std::string_view a, const Str<N>& b) {
  Text r = a;
  r += b.sv();
  return r;
}
template <std::size_t N, std::size_t M>
inline Text operator+(const Str<N>& a, const Str<M>& b) {
  Text r = a;
  r += b.sv();
  return r;
}

// Pascal's string routines, with 1-based positions.
// Pos: position of the first occurrence of sub in s, 0 when absent. An empty
// sub is found nowhere, as in Pascal, so an empty name never matches a line.
inline std::size_t Pos(std::string_view sub, std::string_view s) {
  std::size_t p = sub.empty() ? std::string_view::npos : s.find(sub);
  return p == std::string_view::npos ? 0 : p + 1;
}
inline bool Contains(std::string_view s, std::string_view sub) {
  return Pos(sub, s) != 0;
}
// Copy: count characters from position pos; an empty text when pos is beyond the end.
inline Text Copy(std::string_view s, std::size_t pos, std::size_t count = 255) {
  if (pos < 1) pos = 1;
  if (pos > s.size()) return Text();
  return Text(s.substr(pos - 1, count));
}
