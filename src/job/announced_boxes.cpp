#include "job/announced_boxes.h"

#include "job/scope_exit.h"

namespace kolvareno {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::uint32_t BalloonIconOf(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Stop:
      return kBalloonError;
    case BoxIcon::Exclamation:
      return kBalloonWarning;
    case BoxIcon::Question:
    case BoxIcon::Information:
    default:
      return kBalloonInfo;
  }
}

}  // namespace

BoxNotice NoticeOfBox(const std::string& text, const std::string& caption, BoxIcon icon) {
  BoxNotice notice;
  notice.title = caption;
  notice.icon = BalloonIconOf(icon);
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find_first_of("\r\n", begin);
    if (end == std::string::npos) end = text.size();
    std::size_t first = begin;
    std::size_t last = end;
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    if (first < last) {
      notice.text = text.substr(first, last - first);
      break;
    }
    begin = end + 1;
  }
  return notice;
}

BoxResult AnnouncedBoxes::Show(const std::string& text, const std::string& caption, BoxButtons buttons,
                               BoxIcon icon) {
  stage_.BoxOpening(NoticeOfBox(text, caption, icon));
  const ScopeExit closed([this] { stage_.BoxClosed(); });
  return boxes_.Show(text, caption, buttons, icon);
}

}  // namespace kolvareno
