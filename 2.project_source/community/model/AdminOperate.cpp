/*
 * Maps a reply's moderator rights onto the model, each under the key of the same name.
 */
#include "community/model/AdminOperate.h"

#include "network/mapping/ModelMapping.h"

// The table is built on the first call and shared from then on. A null right is read as zero,
// which means not allowed, so a null in the reply cannot grant anything.
const ModelMapping<AdminOperate>& AdminOperate::mapping() {
    using M = AdminOperate;
    static const auto table = ModelMapping<M>()
                                  .field("alloweditpost", &M::alloweditpost, NullMapping::AsZero)
                                  .field("allowstickthread", &M::allowstickthread, NullMapping::AsZero)
                                  .field("allowdelpost", &M::allowdelpost, NullMapping::AsZero)
                                  .field("allowbanpost", &M::allowbanpost, NullMapping::AsZero)
                                  .field("allowdigestthread", &M::allowdigestthread, NullMapping::AsZero)
                                  .field("allowbumpthread", &M::allowbumpthread, NullMapping::AsZero)
                                  .field("allowclosethread", &M::allowclosethread, NullMapping::AsZero);
    return table;
}
