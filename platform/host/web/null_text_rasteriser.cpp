// The game draws no text while it runs (its help is a picture), so the page
// carries no typeface: text asked for is not drawn.
#include "platform/host/text_rasteriser.h"

namespace host {

std::unique_ptr<TypeFace> openTypeFace(const FaceRequest& /*request*/) { return nullptr; }

}  // namespace host
