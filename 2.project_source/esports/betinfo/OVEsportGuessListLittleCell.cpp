/*
 * Registers the inset ranking row, whose layout code is inherited.
 */
#include "esports/betinfo/OVEsportGuessListLittleCell.h"

#include "core/ClassRegistry.h"

OV_REGISTER_CLASS(OVEsportGuessListLittleCell);
