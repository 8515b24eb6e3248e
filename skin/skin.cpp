#include "skin.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the generated initialiser, which lives in the
// global namespace, so it is called from a global function.
static void Init_Skin_Resources() { Q_INIT_RESOURCE(quaveron_skin); }

namespace skin {

void Init_Resources() {
  static bool done = false;
  if (done) return;
  done = true;
  Init_Skin_Resources();
}

}  // namespace skin
