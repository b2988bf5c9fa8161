#pragma once
// An <object> of HTML text. Its attributes are the element's, followed by
// those its <param name="…" value="…"> children give; what the object would
// show instead is not part of the text.
#include "web/HtmlElementAttachment.h"

class HtmlObjectAttachment : public HtmlElementAttachment {};
