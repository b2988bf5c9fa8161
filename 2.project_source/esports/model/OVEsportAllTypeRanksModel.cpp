#include "esports/model/OVEsportAllTypeRanksModel.h"

#include "core/Value.h"
#include "esports/model/OVEsportUserModel.h"
#include "foundation/ValueAccess.h"
#include "network/mapping/ModelMapper.h"
#include "network/mapping/ModelMapping.h"

std::vector<Ref<OVEsportAllTypeRanksModel>> OVEsportAllTypeRanksModel::ranksFromReply(const Value& reply) {
    std::vector<Ref<OVEsportAllTypeRanksModel>> rows;
    const Value* list = objectAtKeyPath(reply, "data.rateDateForGame");
    if (!list || !list->is_array()) return rows;
    for (const Value& element : *list) {
        if (auto row = ModelMapper::modelOfClass<OVEsportAllTypeRanksModel>(element)) rows.push_back(std::move(row));
    }
    return rows;
}

const ModelMapping<OVEsportAllTypeRanksModel>& OVEsportAllTypeRanksModel::mapping() {
    using M = OVEsportAllTypeRanksModel;
    static const auto table = ModelMapping<M>()
                                  .field("user", &M::user)
                                  .field("betTimes", &M::betTimes)
                                  .field("bingoTimes", &M::bingoTimes)
                                  .field("bingoRate", &M::bingoRate)
                                  .field("earning", &M::earning)
                                  .field("spending", &M::spending)
                                  .field("rateOfReturn", &M::rateOfReturn);
    return table;
}
