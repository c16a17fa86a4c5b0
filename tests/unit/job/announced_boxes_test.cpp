// The boxes as the tray announces them: what the balloon says of each kind
// of box, and that the stage is told around every box, however it ends.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "job/announced_boxes.h"
#include "job/message_boxes.h"
#include "tray/box_stage.h"

namespace kolvareno {
namespace {

using Journal = std::vector<std::string>;

// Writes into the same journal as ScriptedBoxes, so one vector gives the order of stage calls and
// boxes. The journal is held by reference and must outlive both fakes.
class RecordingStage : public BoxStage {
 public:
  explicit RecordingStage(Journal& journal) : journal_(journal) {}
  void BoxOpening(const BoxNotice& notice) override {
    journal_.push_back("opening " + notice.title + " / " + notice.text);
  }
  void BoxClosed() override { journal_.push_back("closed"); }

 private:
  Journal& journal_;
};

class ScriptedBoxes : public MessageBoxes {
 public:
  explicit ScriptedBoxes(Journal& journal) : journal_(journal) {}
  // The entry is written before the throw, so a failing box still shows in the journal that it was
  // reached. The text is left out; only the stage's entry carries it.
  BoxResult Show(const std::string&, const std::string& caption, BoxButtons, BoxIcon) override {
    journal_.push_back("box " + caption);
    if (fail) throw std::runtime_error("no box");
    return answer;
  }
  BoxResult answer = BoxResult::No;
  bool fail = false;

 private:
  Journal& journal_;
};

// The texts are the job's own, lines as it separates them.
TEST(AnnouncedBoxes, TheBalloonSaysTheCaptionAndTheFirstLineThatIsNotBlank) {
  struct Case {
    const char* text;
    BoxIcon icon;
    const char* line;
    std::uint32_t balloonIcon;
  } cases[] = {
      {"Fehler beim Aktualisieren", BoxIcon::Information, "Fehler beim Aktualisieren", kBalloonInfo},
      {"Die Datei ist in UTF-8 gespeichert.\rTrotzdem zur\xC3\xBC" "ckschreiben ?", BoxIcon::Exclamation,
       "Die Datei ist in UTF-8 gespeichert.", kBalloonWarning},
      {"Erste Zeile\r\nzweite", BoxIcon::Question, "Erste Zeile", kBalloonInfo},
      {"Erste Zeile\nzweite", BoxIcon::Stop, "Erste Zeile", kBalloonError},
      {"\r\n  \r\t Fehler.  \rmehr", BoxIcon::Stop, "Fehler.", kBalloonError},
      {"", BoxIcon::Stop, "", kBalloonError},
      {" \r\n ", BoxIcon::Question, "", kBalloonInfo},
  };
  // The fifth case has "\r\n" and a line of two spaces before "\t Fehler.  ": the blank lines are
  // skipped and the hit is trimmed to "Fehler.". Texts with nothing but blanks give an empty line,
  // while title and icon are still set.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const BoxNotice notice = NoticeOfBox(c.text, "Warnung", c.icon);
    EXPECT_EQ(notice.title, "Warnung");
    EXPECT_EQ(notice.text, c.line);
    EXPECT_EQ(notice.icon, c.balloonIcon);
  }
}

TEST(AnnouncedBoxes, TheStageIsToldAroundEveryBoxHoweverItEnds) {
  Journal journal;
  RecordingStage stage(journal);
  ScriptedBoxes inner(journal);
  AnnouncedBoxes boxes(inner, stage);
  EXPECT_EQ(boxes.Show("Nochmal versuchen ?\rmehr", "Warnung", BoxButtons::YesNo, BoxIcon::Question),
            BoxResult::No);
  EXPECT_EQ(journal, (Journal{"opening Warnung / Nochmal versuchen ?", "box Warnung", "closed"}));

  // Emptied so that the second comparison sees the failing box's entries alone.
  journal.clear();
  inner.fail = true;
  EXPECT_THROW(boxes.Show("Fehler.", "Kolvareno", BoxButtons::Ok, BoxIcon::Stop), std::runtime_error);
  // "closed" must follow although Show was left by the exception, which also has to reach the
  // caller; without that entry the stage would go on believing a box is open.
  EXPECT_EQ(journal, (Journal{"opening Kolvareno / Fehler.", "box Kolvareno", "closed"}));
}

}  // namespace
}  // namespace kolvareno
