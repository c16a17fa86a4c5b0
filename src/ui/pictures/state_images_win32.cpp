#include "ui/pictures/state_images_win32.h"

#include "ui/names/resource_ids.h"

namespace kolvareno {

UniqueHimagelist LoadStateImages(HINSTANCE module, int size) {
  UniqueHimagelist images(ImageList_Create(size, size, ILC_COLOR32 | ILC_MASK, 4, 0));
  if (!images) return images;
  for (int id : {IDI_STATE_READY, IDI_STATE_INSTEP, IDI_STATE_NOEDIT, IDI_STATE_CHANGED}) {
    UniqueHicon icon(static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0)));
    if (!icon) break;  // keep the indices: a gap would shift the later ones
    ImageList_AddIcon(images.Get(), icon.Get());
  }
  return images;
}

}  // namespace kolvareno
