#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_backend.h"
#include "ui/application.h"
#include "ui/edit.h"
#include "ui/form.h"
#include "ui/memo.h"

namespace {

using ui::Event;
using ui::Key;

// Keeps every caret rectangle handed to the IME.
class CaretRecordingBackend : public test_support::TestBackend {
 public:
  std::vector<ui::Rect> carets;
  void StartTextInput(ui::WindowId window, ui::Rect caret) override {
    carets.push_back(caret);
    TestBackend::StartTextInput(window, caret);
  }
};

// A form with an edit at (10, 10) and a memo below it; every character is 8 pixels wide and a
// line 16 pixels high, so the text starts 3 pixels into a bordered box.
class TextBoxTest : public ::testing::Test {
 protected:
  CaretRecordingBackend backend;
  ui::Application app{backend};
  ui::Form form{app, "form", 320, 240};
  ui::TEdit* edit = form.Make<ui::TEdit>(&form, "edit", ui::Rect{10, 10, 200, 24});
  ui::TMemo* memo = form.Make<ui::TMemo>(&form, "memo", ui::Rect{10, 50, 200, 100});

  void Send(Event event) {
    event.window = form.Window();
    backend.Push(event);
    while (app.HandleNextEvent()) {
    }
  }
  void Press(Key key, bool shift = false, bool ctrl = false) {
    Event e;
    e.type = Event::Type::KeyDown;
    e.key = key;
    e.shift = shift;
    e.ctrl = ctrl;
    Send(e);
  }
  void Ctrl(Key key) { Press(key, false, true); }
  void Type(const std::string& text) {
    Event e;
    e.type = Event::Type::TextInput;
    e.text = text;
    Send(e);
  }
  void Compose(const std::string& text, int cursor) {
    Event e;
    e.type = Event::Type::TextEditing;
    e.text = text;
    e.cursor = cursor;
    Send(e);
  }
  void Mouse(Event::Type type, int x, int y) {
    Event e;
    e.type = type;
    e.pos = {x, y};
    Send(e);
  }
  void Drag(ui::Point from, ui::Point to) {
    Mouse(Event::Type::MouseDown, from.x, from.y);
    Mouse(Event::Type::MouseMove, to.x, to.y);
    Mouse(Event::Type::MouseUp, to.x, to.y);
  }
  // Form x of the boundary before character i of the edit or memo, while it is not scrolled.
  static int CharX(int i) { return 13 + 8 * i; }
  static int MemoLineY(int line) { return 52 + 16 * line + 8; }
  void Repaint() { form.Update(); }
};

TEST_F(TextBoxTest, EditMaxLengthCountsCharactersNotBytes) {
  edit->MaxLength = 8;
  edit->SetFocus();
  Type("ミネコ");
  Type("あいうえおか");
  EXPECT_EQ(edit->Caption(), "ミネコあいうえお");
  Type("x");
  backend.clipboard = "yz";
  Ctrl(Key::V);
  EXPECT_EQ(edit->Caption(), "ミネコあいうえお");

  // A selection makes room for what replaces it.
  Press(Key::Left, true);
  Press(Key::Left, true);
  Ctrl(Key::V);
  EXPECT_EQ(edit->Caption(), "ミネコあいうyz");
}

TEST_F(TextBoxTest, EditTakesOnlyWhatShiftJisHolds) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"a\U0001F600b", "ab"},          // emoji
      {"caf\u00E9", "caf"},            // é has no CP932 code
      {"\u00A9\u2603", ""},            // ©, snowman
      {"\t\x01\x7F\u0085x", "x"},      // control characters
      {"\xFF\xC3(", "("},              // broken UTF-8
      {"ﾎﾀﾙ～", "ﾎﾀﾙ～"},              // half-width kana, full-width tilde
      {"\u2460\u2170\u7E8A", "①ⅰ纊"},  // NEC and IBM extensions
  };
  edit->SetFocus();
  for (const Case& c : cases) {
    edit->SetCaption("");
    Type(c.typed);
    EXPECT_EQ(edit->Caption(), c.kept) << c.typed;
  }
}

TEST_F(TextBoxTest, EditCompositionShowsUncountedUntilCommitted) {
  edit->MaxLength = 4;
  edit->SetFocus();
  Type("ミネ");
  Compose("こあいう", 2);
  EXPECT_EQ(edit->Caption(), "ミネ");
  EXPECT_EQ(edit->Composition(), "こあいう");

  // The keys belong to the IME while it composes.
  Press(Key::Backspace);
  Press(Key::Home);
  EXPECT_EQ(edit->Caption(), "ミネ");

  // The commit is cut at MaxLength.
  Type("こあいう");
  EXPECT_EQ(edit->Caption(), "ミネこあ");
  EXPECT_EQ(edit->Composition(), "");
  EXPECT_EQ(edit->SelStart(), 4u);

  // An empty composition is the player cancelling it.
  Press(Key::Backspace);
  Compose("ね", 1);
  Compose("", 0);
  EXPECT_EQ(edit->Caption(), "ミネこ");
  EXPECT_EQ(edit->Composition(), "");
}

TEST_F(TextBoxTest, EditCompositionReplacesTheSelection) {
  edit->SetFocus();
  Type("abcd");
  Press(Key::Left, true);
  Press(Key::Left, true);
  Compose("か", 1);
  EXPECT_EQ(edit->Caption(), "ab");
  Type("か");
  EXPECT_EQ(edit->Caption(), "abか");
}

TEST_F(TextBoxTest, EditFocusedByTheProgramSelectsAllButAClickPlacesTheCaret) {
  edit->SetCaption("ミネコ");
  edit->SetFocus();
  Type("タロウ");
  EXPECT_EQ(edit->Caption(), "タロウ");

  memo->SetFocus();
  Mouse(Event::Type::MouseDown, CharX(1), 20);
  Mouse(Event::Type::MouseUp, CharX(1), 20);
  Type("ー");
  EXPECT_EQ(edit->Caption(), "ターロウ");
}

TEST_F(TextBoxTest, EditKeyboardEditing) {
  edit->SetFocus();
  Type("abcdef");
  Press(Key::Backspace);
  EXPECT_EQ(edit->Caption(), "abcde");
  Press(Key::Home);
  Press(Key::Delete);
  EXPECT_EQ(edit->Caption(), "bcde");

  // Shift+arrows select; a plain arrow collapses the selection to its side.
  Press(Key::Right);
  Press(Key::Right, true);
  Press(Key::Right, true);
  EXPECT_EQ(edit->SelStart(), 1u);
  EXPECT_EQ(edit->SelLength(), 2u);
  Press(Key::Left);
  EXPECT_EQ(edit->SelStart(), 1u);
  EXPECT_EQ(edit->SelLength(), 0u);
  Press(Key::End, true);
  Type("X");
  EXPECT_EQ(edit->Caption(), "bX");

  Ctrl(Key::A);
  Press(Key::Delete);
  EXPECT_EQ(edit->Caption(), "");
}

TEST_F(TextBoxTest, EditCopyCutPaste) {
  edit->SetFocus();
  Type("ミネコ島");
  Press(Key::Home);
  Press(Key::Right, true);
  Press(Key::Right, true);
  Ctrl(Key::C);
  EXPECT_EQ(backend.clipboard, "ミネ");
  EXPECT_EQ(edit->Caption(), "ミネコ島");

  Press(Key::End);
  Press(Key::Left, true);
  Ctrl(Key::X);
  EXPECT_EQ(backend.clipboard, "島");
  EXPECT_EQ(edit->Caption(), "ミネコ");

  // Nothing selected: the clipboard keeps what it had.
  Ctrl(Key::C);
  Ctrl(Key::X);
  EXPECT_EQ(backend.clipboard, "島");

  // Only the first line of the clipboard, and only what the edit would take typed.
  backend.clipboard = "の\U0001F600浜\r\n二行目";
  Press(Key::Home);
  Ctrl(Key::V);
  EXPECT_EQ(edit->Caption(), "の浜ミネコ");
  EXPECT_EQ(edit->SelStart(), 2u);
}

TEST_F(TextBoxTest, EditMouseClickPlacesCaretAndDragSelects) {
  edit->SetFocus();
  Type("abcdefgh");
  // Nearest boundary: just left of the middle of 'c' is before it.
  Mouse(Event::Type::MouseDown, CharX(2) + 3, 20);
  Mouse(Event::Type::MouseUp, CharX(2) + 3, 20);
  EXPECT_EQ(edit->SelStart(), 2u);
  EXPECT_EQ(edit->SelLength(), 0u);

  Drag({CharX(5), 20}, {CharX(1) + 5, 20});
  EXPECT_EQ(edit->SelStart(), 2u);
  EXPECT_EQ(edit->SelLength(), 3u);
  // Dragging leftwards past the box selects to the start.
  Drag({CharX(5), 20}, {0, 20});
  EXPECT_EQ(edit->SelStart(), 0u);
  EXPECT_EQ(edit->SelLength(), 5u);
}

TEST_F(TextBoxTest, EditScrollsToKeepTheCaretInView) {
  edit->SetFocus();
  Type(std::string(40, 'w'));
  // The start has scrolled out: a click at the left edge lands well past it.
  Mouse(Event::Type::MouseDown, CharX(0), 20);
  Mouse(Event::Type::MouseUp, CharX(0), 20);
  EXPECT_GT(edit->SelStart(), 10u);
  EXPECT_LT(backend.carets.back().left, 10 + 200);

  Press(Key::Home);
  Mouse(Event::Type::MouseDown, CharX(1), 20);
  Mouse(Event::Type::MouseUp, CharX(1), 20);
  EXPECT_EQ(edit->SelStart(), 1u);
}

TEST_F(TextBoxTest, EditTellsTheImeWhereTheCaretIs) {
  edit->SetFocus();
  EXPECT_TRUE(backend.text_input);
  ASSERT_EQ(backend.carets.size(), 1u);
  EXPECT_EQ(backend.carets[0], (ui::Rect{13, 14, 1, 16}));

  Type("ab");
  EXPECT_EQ(backend.carets.back(), (ui::Rect{CharX(2), 14, 1, 16}));
  // Not while composing, when moving the IME's window could cancel the composition.
  std::size_t before = backend.carets.size();
  Compose("か", 1);
  Compose("かな", 2);
  EXPECT_EQ(backend.carets.size(), before);
  Type("かな");
  EXPECT_EQ(backend.carets.back(), (ui::Rect{CharX(4), 14, 1, 16}));

  memo->ReadOnly = true;
  memo->SetFocus();
  EXPECT_FALSE(backend.text_input);
  edit->SetFocus();
  EXPECT_TRUE(backend.text_input);
  EXPECT_EQ(backend.carets.back(), (ui::Rect{CharX(4), 14, 1, 16}));
}

TEST_F(TextBoxTest, EditPaintsSelectionCaretAndComposition) {
  const ui::Pixel white = ui::ToPixel(ui::clWhite), black = ui::ToPixel(ui::clBlack);
  const ui::Pixel navy = ui::ToPixel(ui::clHighlight);
  auto pixel = [&](int x, int y) { return form.Frame().at(x, y); };
  edit->SetFocus();
  Type("abcd");
  Press(Key::Home);
  Press(Key::Right);
  Press(Key::Right, true);
  Press(Key::Right, true);
  Repaint();
  EXPECT_EQ(pixel(CharX(1) - 1, 20), white);
  EXPECT_EQ(pixel(CharX(1), 20), navy);
  EXPECT_EQ(pixel(CharX(3) - 1, 20), navy);
  EXPECT_EQ(pixel(CharX(3), 20), black);  // the caret
  EXPECT_EQ(pixel(CharX(3) + 1, 20), white);

  // Without the focus: neither selection nor caret.
  memo->ReadOnly = true;
  memo->SetFocus();
  Repaint();
  EXPECT_EQ(pixel(CharX(1), 20), white);
  EXPECT_EQ(pixel(CharX(3), 20), white);

  // The composition is underlined, with the IME's caret inside it.
  Mouse(Event::Type::MouseDown, CharX(4), 20);
  Mouse(Event::Type::MouseUp, CharX(4), 20);
  Compose("かな", 1);
  Repaint();
  EXPECT_EQ(pixel(CharX(4), 29), black);
  EXPECT_EQ(pixel(CharX(6) - 1, 29), black);
  EXPECT_EQ(pixel(CharX(6), 29), white);
  EXPECT_EQ(pixel(CharX(4), 20), white);
  EXPECT_EQ(pixel(CharX(5), 20), black);
}

TEST_F(TextBoxTest, MemoPaintsTheSelectionOnEveryLineItCovers) {
  const ui::Pixel white = ui::ToPixel(ui::clWhite), navy = ui::ToPixel(ui::clHighlight);
  auto pixel = [&](int x, int y) { return form.Frame().at(x, y); };
  memo->SetLines({"abc", "defgh", "ij"});
  Drag({CharX(1), MemoLineY(0)}, {CharX(1), MemoLineY(2)});
  Repaint();
  EXPECT_EQ(pixel(CharX(0), MemoLineY(0)), white);
  EXPECT_EQ(pixel(CharX(1), MemoLineY(0)), navy);
  EXPECT_EQ(pixel(CharX(3), MemoLineY(0)), white);
  EXPECT_EQ(pixel(CharX(0), MemoLineY(1)), navy);
  EXPECT_EQ(pixel(CharX(5) - 1, MemoLineY(1)), navy);
  EXPECT_EQ(pixel(CharX(0) + 1, MemoLineY(2)), navy);
  EXPECT_EQ(pixel(CharX(1) + 1, MemoLineY(2)), white);
}

TEST_F(TextBoxTest, InputThatChangesNothingRepaintsNothing) {
  edit->MaxLength = 3;
  edit->SetFocus();
  Repaint();
  ASSERT_FALSE(form.HasDirty());
  Press(Key::Left);
  Press(Key::Home, true);
  Press(Key::Backspace);
  Press(Key::Delete);
  Press(Key::Enter);
  Ctrl(Key::C);
  Ctrl(Key::X);
  Type("\U0001F600\t");
  Compose("", 0);
  EXPECT_FALSE(form.HasDirty());

  Type("abc");
  Repaint();
  Type("d");
  Press(Key::End);
  backend.clipboard = "";
  Ctrl(Key::V);
  edit->SetCaption("abc");
  EXPECT_FALSE(form.HasDirty());

  memo->SetLines({"one", "two"});
  memo->ReadOnly = true;
  memo->SetFocus();
  Repaint();
  Type("x");
  Press(Key::Enter);
  Press(Key::Up);
  memo->SetLine(1, "two");
  memo->SetLines({"one", "two"});
  EXPECT_FALSE(form.HasDirty());
}

TEST_F(TextBoxTest, MemoSelectAllCopiesLinesJoinedByCrLf) {
  memo->ReadOnly = true;
  memo->Border = false;
  memo->SetLines({"一行目", "two", "", "ミネコ", "5", "六"});
  memo->SetFocus();
  Ctrl(Key::A);
  Ctrl(Key::C);
  EXPECT_EQ(backend.clipboard, "一行目\r\ntwo\r\n\r\nミネコ\r\n5\r\n六");
}

TEST_F(TextBoxTest, MemoMouseAndKeyboardSelectAcrossLines) {
  memo->ReadOnly = true;
  memo->SetLines({"alpha", "beta", "gamma"});
  Drag({CharX(3), MemoLineY(0)}, {CharX(2), MemoLineY(2)});
  EXPECT_EQ(memo->SelText(), "ha\r\nbeta\r\nga");

  // Shift+arrows go on from the drag's end; Up keeps the column.
  Press(Key::Up, true);
  EXPECT_EQ(memo->SelText(), "ha\r\nbe");
  Press(Key::Left, true);
  Press(Key::Left, true);
  Press(Key::Left, true);
  EXPECT_EQ(memo->SelText(), "ha");

  // Dragging below the last line selects to the end of the nearest.
  Drag({CharX(0), MemoLineY(1)}, {CharX(9), 200});
  EXPECT_EQ(memo->SelText(), "beta\r\ngamma");

  // A double click takes the line.
  backend.SetNow(1000);
  Mouse(Event::Type::MouseDown, CharX(1), MemoLineY(1));
  Mouse(Event::Type::MouseUp, CharX(1), MemoLineY(1));
  backend.SetNow(1200);
  Mouse(Event::Type::MouseDown, CharX(1), MemoLineY(1));
  Mouse(Event::Type::MouseUp, CharX(1), MemoLineY(1));
  EXPECT_EQ(memo->SelText(), "beta");
  // ...but two clicks far apart in time are two single clicks.
  backend.SetNow(3000);
  Mouse(Event::Type::MouseDown, CharX(1), MemoLineY(1));
  backend.SetNow(4000);
  Mouse(Event::Type::MouseDown, CharX(1), MemoLineY(1));
  EXPECT_EQ(memo->SelText(), "");
}

TEST_F(TextBoxTest, ReadOnlyMemoIgnoresTyping) {
  memo->ReadOnly = true;
  memo->SetLines({"abc", "def"});
  memo->SetFocus();
  EXPECT_FALSE(backend.text_input);
  Ctrl(Key::A);
  backend.clipboard = "zz";
  Type("x");
  Compose("か", 1);
  Press(Key::Backspace);
  Press(Key::Delete);
  Press(Key::Enter);
  Ctrl(Key::V);
  Ctrl(Key::X);
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"abc", "def"}));
  EXPECT_EQ(backend.clipboard, "zz");
}

TEST_F(TextBoxTest, EditableMemoSplitsAndJoinsLines) {
  memo->SetLines({"abcd"});
  memo->SetFocus();
  EXPECT_TRUE(backend.text_input);
  Press(Key::Right);
  Press(Key::Right);
  Press(Key::Enter);
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"ab", "cd"}));
  Press(Key::Backspace);
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"abcd"}));

  backend.clipboard = "1\r\n2\n\U0001F600";
  Ctrl(Key::V);
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"ab1", "2", "cd"}));
  Compose("か", 1);
  Type("か");
  Press(Key::Home);
  Press(Key::Backspace);
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"ab1", "2かcd"}));
  Ctrl(Key::A);
  Ctrl(Key::X);
  EXPECT_EQ(backend.clipboard, "ab1\r\n2かcd");
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{""}));

  // An empty memo takes text too.
  memo->SetLines({});
  Type("a");
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"a"}));
}

TEST_F(TextBoxTest, MemoSetLineRepaintsOnlyThatLine) {
  memo->SetLines({"one", "two", "three"});
  form.Show();
  backend.presents.clear();
  memo->SetLine(1, "TWO");
  Repaint();
  EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"one", "TWO", "three"}));
  ASSERT_EQ(backend.presents.size(), 1u);
  EXPECT_EQ(backend.presents[0].rects, (std::vector<ui::Rect>{{12, 68, 196, 16}}));
  EXPECT_THROW(memo->SetLine(3, "four"), std::out_of_range);
  EXPECT_THROW(memo->SetLine(-1, "none"), std::out_of_range);
}

TEST_F(TextBoxTest, MemoScrollsToKeepTheCaretInView) {
  std::vector<std::string> lines;
  for (int i = 0; i < 20; ++i) lines.push_back("line " + std::to_string(i));
  memo->SetLines(lines);
  memo->SetFocus();
  Ctrl(Key::End);
  // Six lines fit in the 96 pixels inside the border: the top now shows line 14.
  Mouse(Event::Type::MouseDown, CharX(0), MemoLineY(0));
  Mouse(Event::Type::MouseUp, CharX(0), MemoLineY(0));
  Press(Key::End, true);
  EXPECT_EQ(memo->SelText(), "line 14");
}

}  // namespace
