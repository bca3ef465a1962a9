#include "platform/MyDataVO.h"

namespace kwo::stage {

TMyDataVO::TMyDataVO() : owned_(std::make_unique<frame::TDataVO>()), vo_(owned_.get()) {}

TMyDataVO::TMyDataVO(frame::TDataVO* viewed) : vo_(viewed) {}

Ref<IDataVO> NewDataVO() {
    return Ref<IDataVO>(new TMyDataVO);
}

Ref<IDataVO> WrapDataVO(frame::TDataVO* viewed) {
    return viewed ? Ref<IDataVO>(new TMyDataVO(viewed)) : Ref<IDataVO>();
}

}  // namespace kwo::stage
