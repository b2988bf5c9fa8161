/*
 * Hands the base sheet two picture-source choices, each with its id.
 */
#include "widgets/OVPhotoSheet.h"

OVPhotoSheet::OVPhotoSheet() : OVChoiceSheetView({{"拍照", kTakePhoto}, {"从相机中选取", kChooseFromLibrary}}) {}
