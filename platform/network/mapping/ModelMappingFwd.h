#pragma once
// For model headers: declares the table type a model's static mapping()
// returns, without the mapper's templates or the JSON header.
//
//     class OVFooModel : public NSObject {
//     public:
//         std::int64_t uid = 0;
//         static const ModelMapping<OVFooModel>& mapping();
//     };
template <class M>
class ModelMapping;
