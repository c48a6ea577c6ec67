// SPDX-License-Identifier: GPL-3.0-or-later
#include "pc/key_decoder.h"

#include <gtest/gtest.h>

#include <optional>

#include "pc/code_page.h"
#include "pc/cp437.h"

namespace lexomat {
namespace {

using Codes = std::vector<uint8_t>;

struct Case {
  const char* name;
  std::string bytes;
  Codes codes;
};

Codes Ext(uint8_t scan) { return {0, scan}; }

// Terminals whose Backspace key sends 127 (xterm, VTE, tmux, the Linux console).
TEST(KeyDecoder, TranslatesTerminalBytesIntoPcCodes) {
  const Case cases[] = {
      {"plain letter", "a", {'a'}},
      {"Enter as CR", "\r", {13}},
      {"Enter as LF", "\n", {13}},
      {"Tab", "\t", {9}},
      {"Ctrl+Y", "\x19", {25}},
      {"lone Esc", "\x1b", {27}},
      {"Ctrl+Space gives no extended key", std::string(1, '\0'), {}},
      {"F1 xterm", "\x1bOP", Ext(59)},
      {"F2 xterm", "\x1bOQ", Ext(60)},
      {"F3 xterm", "\x1bOR", Ext(61)},
      {"F4 xterm", "\x1bOS", Ext(62)},
      {"F1 vt220", "\x1b[11~", Ext(59)},
      {"F4 vt220", "\x1b[14~", Ext(62)},
      {"F5", "\x1b[15~", Ext(63)},
      {"F6", "\x1b[17~", Ext(64)},
      {"F7", "\x1b[18~", Ext(65)},
      {"F8", "\x1b[19~", Ext(66)},
      {"F9", "\x1b[20~", Ext(67)},
      {"F10", "\x1b[21~", Ext(68)},
      {"F1 Linux console", "\x1b[[A", Ext(59)},
      {"F5 Linux console", "\x1b[[E", Ext(63)},
      {"Ctrl+F1 xterm", "\x1b[1;5P", Ext(94)},
      {"Ctrl+F4 xterm", "\x1b[1;5S", Ext(97)},
      {"Ctrl+F1 old xterm", "\x1bO5P", Ext(94)},
      {"Ctrl+F5 xterm", "\x1b[15;5~", Ext(98)},
      {"Ctrl+F10 xterm", "\x1b[21;5~", Ext(103)},
      {"Alt+F1 xterm", "\x1b[1;3P", Ext(104)},
      {"Alt+F10 xterm", "\x1b[21;3~", Ext(113)},
      {"Shift+F12 xterm", "\x1b[24;2~", Ext(136)},
      {"Ctrl+F12 xterm", "\x1b[24;5~", Ext(138)},
      {"Alt+F11 xterm", "\x1b[23;3~", Ext(139)},
      {"Alt+F12 xterm", "\x1b[24;3~", Ext(140)},
      {"Ctrl+F1 rxvt", "\x1b[11^", Ext(94)},
      {"Ctrl+F5 rxvt", "\x1b[15^", Ext(98)},
      {"Home", "\x1b[H", Ext(71)},
      {"Home application mode", "\x1bOH", Ext(71)},
      {"Home vt220", "\x1b[1~", Ext(71)},
      {"Home rxvt", "\x1b[7~", Ext(71)},
      {"End", "\x1b[F", Ext(79)},
      {"End vt220", "\x1b[4~", Ext(79)},
      {"End rxvt", "\x1b[8~", Ext(79)},
      {"PgUp", "\x1b[5~", Ext(73)},
      {"PgDn", "\x1b[6~", Ext(81)},
      {"Del", "\x1b[3~", Ext(83)},
      {"Up", "\x1b[A", Ext(72)},
      {"Down", "\x1b[B", Ext(80)},
      {"Right", "\x1b[C", Ext(77)},
      {"Left", "\x1b[D", Ext(75)},
      {"Left application mode", "\x1bOD", Ext(75)},
      {"Ctrl+Left", "\x1b[1;5D", Ext(115)},
      {"Ctrl+Right", "\x1b[1;5C", Ext(116)},
      {"Ctrl+Left rxvt", "\x1bOd", Ext(115)},
      {"Ctrl+Right rxvt", "\x1bOc", Ext(116)},
      {"Backspace", "\x7f", {8}},
      {"Ctrl+Backspace as ^H", "\x08", {127}},
      {"Ctrl+Backspace kitty", "\x1b[127;5u", {127}},
      {"Ctrl+Backspace modifyOtherKeys", "\x1b[27;5;127~", {127}},
      {"umlaut ä", "\xc3\xa4", {0x84}},
      {"umlaut Ö", "\xc3\x96", {0x99}},
      {"sharp s", "\xc3\x9f", {0xE1}},
      {"e acute", "\xc3\xa9", {0x82}},
      {"euro sign is not in the code page", "\xe2\x82\xac", {}},
      {"unknown sequence is no key", "\x1b[99~", {}},
      {"key after an unknown sequence", "\x1b[?1;2cq", {'q'}},
      {"sequence then letter", "\x1b[Aj", {0, 72, 'j'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKeys(c.bytes, 127), c.codes) << c.name;
}

// Alt+key is one extended key with the PC's Alt code, whichever way the terminal
// sends it; it never turns into Esc and a character.
TEST(KeyDecoder, AltWithAKeyIsOneExtendedKey) {
  const Case cases[] = {
      {"Alt+j", "\x1bj", Ext(36)},
      {"Alt+J", "\x1bJ", Ext(36)},
      {"Alt+q", "\x1bq", Ext(16)},
      {"Alt+m", "\x1bm", Ext(50)},
      {"Alt+1",
       "\x1b"
       "1",
       Ext(120)},
      {"Alt+0",
       "\x1b"
       "0",
       Ext(129)},
      {"Alt+=", "\x1b=", Ext(131)},
      {"Alt+/", "\x1b/", Ext(53)},
      {"Alt+Space", "\x1b ", Ext(57)},
      {"Alt+ä", "\x1b\xc3\xa4", Ext(40)},
      {"Alt+ß", "\x1b\xc3\x9f", Ext(130)},
      {"Alt+Backspace", "\x1b\x7f", Ext(14)},
      {"Alt+Enter", "\x1b\r", Ext(28)},
      {"Alt with a character the PC cannot type is no key", "\x1b\xe2\x82\xac", {}},
      {"Alt then a letter", "\x1bjx", {0, 36, 'x'}},
      {"Alt+[ alone", "\x1b[", Ext(26)},
      {"Alt+O alone", "\x1bO", Ext(24)},
      {"Alt+j in eight-bit meta mode", "\xea", Ext(36)},
      {"Alt+A in eight-bit meta mode", "\xc1", Ext(30)},
      {"eight-bit Alt followed by a letter", "\xe1x", {0, 30, 'x'}},
      {"Alt on a key after a real umlaut", "\xc3\xbc\x1bk", {0x81, 0, 37}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKeys(c.bytes, 127), c.codes) << c.name;
}

// What breaks a control sequence off belongs to the next key, and no part of a long
// or garbled sequence is ever typed.
TEST(KeyDecoder, BrokenSequencesNeverSwallowOrTypeKeys) {
  const std::string overlong = "\x1b[" + std::string(100, '1') + "~";
  const std::string longParameters = "\x1b[1" + std::string(60, ';') + "5P";
  // 32 bytes before the final one: the longest a key's sequence may be.
  const std::string longest = "\x1b[" + std::string(27, '0') + "1;5P";
  const Case cases[] = {
      {"Esc inside a sequence starts the next", "\x1b[1;\x1b[A", Ext(72)},
      {"Enter inside a sequence is Enter", "\x1b[1\r", {13}},
      {"umlaut inside a sequence is typed", "\x1bO\xc3\xa4", {0x84}},
      {"sequence of over 32 bytes is dropped whole", overlong + "ab", {'a', 'b'}},
      {"a key's sequence of the longest length", longest, Ext(94)},
      {"one byte longer it is dropped", "\x1b[0" + longest.substr(2) + "x", {'x'}},
      {"long sequence with a letter final is dropped", longParameters + "c", {'c'}},
      {"unfinished sequence is no key", "\x1b[1;5", {}},
      {"stray UTF-8 continuation in a field",
       "a\x80"
       "b",
       {'a', 'b'}},
      {"broken UTF-8 character", "\xe2\x82x", {'x'}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKeys(c.bytes, 127), c.codes) << c.name;

  // Bytes that are no UTF-8 (overlong forms, surrogates, bytes no character starts
  // with) type no character: at most they are Alt keys of eight-bit meta mode.
  for (const char* bytes : {"\xc0\xaf", "\xed\xa0\x80", "\xf5\x80\x80", "\xff"}) {
    Codes codes = DecodeKeys(bytes, 127);
    for (size_t i = 0; i < codes.size(); i += 2)
      EXPECT_EQ(codes[i], 0) << testing::PrintToString(bytes);
  }
}

// Esc Esc is Alt+Esc, which the PC does not have: it never acts as Esc, and what
// follows it is a key of its own.
TEST(KeyDecoder, EscEscIsAltEscAndNoKey) {
  const Case cases[] = {
      {"Esc Esc", "\x1b\x1b", {}},
      {"Esc Esc then a letter", "\x1b\x1bj", {'j'}},
      {"three Esc are Alt+Esc and Esc", "\x1b\x1b\x1b", {27}},
      {"four Esc are Alt+Esc twice", "\x1b\x1b\x1b\x1b", {}},
      {"Alt with an arrow (rxvt)", "\x1b\x1b[A", {}},
      {"Alt with an arrow, then a letter", "\x1b\x1b[Ax", {'x'}},
      {"Esc Esc [ alone", "\x1b\x1b[", {}},
      {"Esc Esc then an umlaut", "\x1b\x1b\xc3\xa4", {0x84}},
      {"Esc, then Esc Esc", "\x1bj\x1b\x1b", Ext(36)},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKeys(c.bytes, 127), c.codes) << c.name;
}

// Strings the terminal sends on its own (colour reports, answers to queries) are read
// to their end and dropped; the key after them comes through. Only an introducer that
// nothing follows in time is Alt with its key.
TEST(KeyDecoder, StringsFromTheTerminalAreDropped) {
  const std::string longString = "\x1b]52;c;" + std::string(5000, 'Q') + "\x07";
  const Case cases[] = {
      {"OSC colour report ended by BEL", "\x1b]11;rgb:0000/0000/0000\x07x", {'x'}},
      {"OSC colour report ended by ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\x", {'x'}},
      {"OSC with UTF-8 and a CR inside",
       "\x1b]2;Fenster \xc3\xa4\r\x07"
       "f",
       {'f'}},
      {"DCS answer", "\x1bP1$r0;1m\x1b\\a", {'a'}},
      {"DCS version answer", "\x1bP>|tmux 3.3a\x1b\\b", {'b'}},
      {"APC", "\x1b_Gi=1;OK\x1b\\c", {'c'}},
      {"PM", "\x1b^geheim\x1b\\d", {'d'}},
      {"SOS", "\x1bXirgendwas\x1b\\e", {'e'}},
      {"CAN breaks a string off", "\x1b]11;rgb\x18g", {'g'}},
      {"SUB breaks a string off", "\x1bP1$r\x1ah", {'h'}},
      {"Esc in a string ends it and begins the next key", "\x1b]11;rgb\x1b[A", Ext(72)},
      {"a string longer than any sequence", longString + "i", {'i'}},
      {"unfinished string is no key", "\x1b]11;rgb:00", {}},
      {"string ended by Esc alone", "\x1bPabc\x1b", {}},
      {"Alt+] alone", "\x1b]", Ext(27)},
      {"Alt+P alone", "\x1bP", Ext(25)},
      {"Alt+X alone", "\x1bX", Ext(45)},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKeys(c.bytes, 127), c.codes) << c.name;
}

// Input methods and pastes may send a letter and a combining mark: in one burst they
// are the code page's one letter (NFC), as are the signs with a canonical twin.
TEST(KeyDecoder, ALetterAndAMarkAreOneLetter) {
  const Case cases[] = {
      {"a and diaeresis", "a\xcc\x88", {0x84}},
      {"A and diaeresis", "A\xcc\x88", {0x8E}},
      {"o and diaeresis", "o\xcc\x88", {0x94}},
      {"U and diaeresis", "U\xcc\x88", {0x9A}},
      {"e and acute", "e\xcc\x81", {0x82}},
      {"c and cedilla", "c\xcc\xa7", {0x87}},
      {"n and tilde", "n\xcc\x83", {0xA4}},
      {"a word",
       "Ma\xcc\x88"
       "dchen",
       {'M', 0x84, 'd', 'c', 'h', 'e', 'n'}},
      {"a mark the letter has not in the code page", "x\xcc\x88y", {'x', 'y'}},
      {"a mark alone", "\xcc\x88", {}},
      {"a second mark", "a\xcc\x88\xcc\x81", {0x84}},
      {"a mark after a composed letter", "\xc3\xa4\xcc\x88", {0x84}},
      {"a mark after a key whose scan code is the letter's byte",
       "a\x1b[1;5S\xcc\x88",
       {'a', 0, 97}},
      {"a mark after Esc", "a\x1b\xcc\x88", {'a'}},
      {"Angstrom sign", "\xe2\x84\xab", {0x8F}},
      {"Kelvin sign", "\xe2\x84\xaa", {'K'}},
      {"Ohm sign", "\xe2\x84\xa6", {0xEA}},
      {"a glyph on a control byte is not typed", "\xe2\x99\xa5\xe2\x8c\x82\xe2\x96\xbc", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeKeys(c.bytes, 127), c.codes) << c.name;
}

// A typed character is its byte in the PC's code page, whichever way it comes: as
// UTF-8, as a letter with a combining mark (composed where the code page has the
// letter), or as a key sent with its character code. What the page lacks is dropped.
TEST(KeyDecoder, TypedCharactersAreTheirBytesInTheCodePage) {
  struct PageCase {
    int page;
    const char* name;
    std::string bytes;
    Codes codes;
  };
  const PageCase cases[] = {
      {852, "z with dot above", "\xc5\xbc", {0xBE}},
      {852, "Z with dot above", "\xc5\xbb", {0xBD}},
      {852, "l with stroke", "\xc5\x82", {0x88}},
      {852, "a with ogonek", "\xc4\x85", {0xA5}},
      {852, "r with caron", "\xc5\x99", {0xFD}},
      {852, "the German letters where 437 has them", "\xc3\xa4\xc3\x9f", {0x84, 0xE1}},
      {852, "n with tilde is not in the page", "a\xc3\xb1z", {'a', 'z'}},
      {852, "z and a dot above", "z\xcc\x87", {0xBE}},
      {852, "R and a caron", "R\xcc\x8c", {0xFC}},
      {852, "a and an ogonek in a word", "ma\xcc\xa8ka", {'m', 0xA5, 'k', 'a'}},
      {852, "n and a tilde: the page lacks the letter", "n\xcc\x83", {'n'}},
      {852, "kitty's z with dot above", "\x1b[380u", {0xBE}},
      {852, "modifyOtherKeys' l with stroke", "\x1b[27;2;322~", {0x88}},
      {866, "Cyrillic De", "\xd0\x94", {0x84}},
      {866, "Cyrillic O", "\xd0\x9e", {0x8E}},
      {866, "a Russian word", "\xd0\xb4\xd0\xbe\xd0\xbc", {0xA4, 0xAE, 0xAC}},
      {866, "a with diaeresis is not in the page", "\xc3\xa4x", {'x'}},
      {866, "short i", "\xd0\xb9", {0xA9}},
      {866, "i and a breve", "\xd0\xb8\xcc\x86", {0xA9}},
      {866, "ie and a diaeresis", "\xd0\xb5\xcc\x88", {0xF1}},
      {866, "a and a diaeresis: the page lacks the letter", "a\xcc\x88", {'a'}},
      {866, "kitty's De", "\x1b[1044u", {0x84}},
      {869,
       "iota, dialytika and tonos, one mark after the other",
       "\xce\xb9\xcc\x88\xcc\x81",
       {0xA1}},
      {737,
       "the same where the page has no letter for both marks",
       "\xce\xb9\xcc\x88\xcc\x81",
       {0xE4}},
      {737, "Ohm sign", "\xe2\x84\xa6", {0x97}},
      {866, "Ohm sign: the page lacks the capital omega", "\xe2\x84\xa6", {}},
      {437, "Cyrillic De is not in the page", "\xd0\x94", {}},
      {437, "z with dot above is not in the page", "\xc5\xbcz", {'z'}},
      {437, "z and a dot above", "z\xcc\x87", {'z'}},
      {437, "kitty's De", "\x1b[1044u", {}},
  };
  for (const PageCase& c : cases) {
    const std::optional<CodePage> page = CodePage::Load(c.page);
    ASSERT_TRUE(page) << c.page;
    EXPECT_EQ(DecodeKeys(c.bytes, 127, false, *page), c.codes) << c.page << ": " << c.name;
  }
}

// A letter is delivered at once; a mark that comes in a later burst finds it gone.
TEST(KeyDecoder, ALetterIsNotHeldBackForAMark) {
  KeyDecoder decoder;
  Codes first, second;
  decoder.Feed('a', first);
  EXPECT_EQ(first, Codes{'a'});
  EXPECT_FALSE(decoder.Pending());
  for (uint8_t byte : {uint8_t{0xcc}, uint8_t{0x88}}) decoder.Feed(byte, second);
  EXPECT_EQ(first, Codes{'a'});
  EXPECT_EQ(second, Codes{});
}

// The Linux console's default keymap sends Shift+F1 to Shift+F10 as its F11 to F20;
// on that console they are Shift with the function key, elsewhere F11 and F12 stay.
TEST(KeyDecoder, TheLinuxConsolesShiftedFunctionKeys) {
  struct ConsoleCase {
    std::string bytes;
    Codes onTheConsole, elsewhere;
  };
  const ConsoleCase cases[] = {
      {"\x1b[22~", {}, {}},
      {"\x1b[23~", Ext(84), Ext(133)},
      {"\x1b[24~", Ext(85), Ext(134)},
      {"\x1b[25~", Ext(86), {}},
      {"\x1b[26~", Ext(87), {}},
      {"\x1b[27~", {}, {}},
      {"\x1b[28~", Ext(88), {}},
      {"\x1b[29~", Ext(89), {}},
      {"\x1b[30~", {}, {}},
      {"\x1b[31~", Ext(90), {}},
      {"\x1b[34~", Ext(93), {}},
      {"\x1b[35~", {}, {}},
      {"\x1b[[A", Ext(59), Ext(59)},
      {"\x1b[[E", Ext(63), Ext(63)},
      {"\x1b[23;5~", Ext(135 + 2), Ext(135 + 2)},
  };
  for (const ConsoleCase& c : cases) {
    EXPECT_EQ(DecodeKeys(c.bytes, 127, true), c.onTheConsole) << testing::PrintToString(c.bytes);
    EXPECT_EQ(DecodeKeys(c.bytes, 127, false), c.elsewhere) << testing::PrintToString(c.bytes);
  }
}

// The wait for the rest of a sequence follows ESCDELAY, in milliseconds.
TEST(KeyDecoder, TheEscapeDelayFollowsEscdelay) {
  struct DelayCase {
    const char* setting;
    int delay;
  };
  const DelayCase cases[] = {
      {nullptr, 25}, {"", 25},         {"100", 100},     {"0", 0},
      {"1", 1},      {"abc", 25},      {"-5", 25},       {"12x", 25},
      {" 50", 25},   {"10000", 10000}, {"10001", 10000}, {"99999999999999999999", 10000},
  };
  for (const DelayCase& c : cases)
    EXPECT_EQ(EscapeDelay(c.setting), c.delay) << (c.setting ? c.setting : "(unset)");
}

// Only a timeout tells a lone Esc from a sequence still on its way.
TEST(KeyDecoder, EscAloneIsEscOnlyAfterTheTimeout) {
  KeyDecoder decoder;
  Codes out;
  decoder.Feed(0x1b, out);
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(decoder.Pending());
  decoder.Timeout(out);
  EXPECT_EQ(out, Codes{27});
  decoder.Feed('j', out);
  EXPECT_EQ(out, (Codes{27, 'j'}));
}

// Terminals whose Backspace key sends ^H: the other byte is then Ctrl+Backspace.
TEST(KeyDecoder, FollowsTheTerminalsOwnBackspace) {
  EXPECT_EQ(DecodeKeys("\x08", 8), Codes{8});
  EXPECT_EQ(DecodeKeys("\x7f", 8), Codes{127});
  EXPECT_EQ(DecodeKeys("\x1b[127;5u", 8), Codes{127});
  EXPECT_EQ(DecodeKeys("\x1b[27;5;127~", 8), Codes{127});
}

TEST(KeyDecoder, WaitsForTheRestOfASequence) {
  KeyDecoder decoder;
  Codes out;
  decoder.Feed(0x1b, out);
  decoder.Feed('[', out);
  decoder.Feed('1', out);
  EXPECT_TRUE(decoder.Pending());
  EXPECT_TRUE(out.empty());
  decoder.Feed(';', out);
  decoder.Feed('5', out);
  decoder.Feed('P', out);
  EXPECT_FALSE(decoder.Pending());
  EXPECT_EQ(out, Ext(94));
}

}  // namespace
}  // namespace lexomat
