#include "ui/pictures/state_images_win32.h"

#include "ui/names/resource_ids.h"

namespace kolvareno {

namespace {

constexpr int kStateIconIds[] = {IDI_STATE_READY, IDI_STATE_INSTEP, IDI_STATE_NOEDIT, IDI_STATE_CHANGED};

}  // namespace

UniqueHicon LoadStateIcon(HINSTANCE module, int index, int size) {
  if (index < 0 || index >= static_cast<int>(sizeof kStateIconIds / sizeof kStateIconIds[0])) return UniqueHicon();
  return UniqueHicon(
      static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(kStateIconIds[index]), IMAGE_ICON, size, size, 0)));
}

UniqueHimagelist LoadStateImages(HINSTANCE module, int size) {
  UniqueHimagelist images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 4, 0));
  if (!images) return images;
  for (int index = 0; index < 4; ++index) {
    UniqueHicon icon = LoadStateIcon(module, index, size);
    if (!icon) break;  // keep the indices: a gap would shift the later ones
    ImageList_AddIcon(images.Get(), icon.Get());
  }
  return images;
}

}  // namespace kolvareno
