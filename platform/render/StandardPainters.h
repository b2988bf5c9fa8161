#pragma once
// The content painters of the standard views (labels, image views and the
// small controls), registered with ViewRenderer before any other.

void registerStandardPainters();
