#pragma once
// The poll models moved to the editor; this path stays for code written against it.
#include "community/editor/OVPostVoteModel.h"
