#include "hub/netmanagers/NetManagers.h"

#include "framework/module/ServiceRegistry.h"
#include "hub/netmanagers/CAManager.h"
#include "hub/netmanagers/JsonWireLink.h"
#include "hub/netmanagers/SHCAManager.h"
#include "hub/netmanagers/SxfwWireLink.h"
#include "hub/netmanagers/XmlWireLink.h"

namespace kwo {

Ref<IWireLink> NetManagers::WireLink() {
    if (!xml_)
        xml_ = new TXmlWireLink(hub_, [this] { return hub_.GetHttpClient(); });
    return xml_;
}

Ref<IWireLink> NetManagers::AuxWireLink() {
    // Its own client: a post of service 6029 never shares cookies or sequence ids with the main link.
    if (!aux_)
        aux_ = new TXmlWireLink(hub_, [this] {
            if (!auxClient_)
                auxClient_ = hub_.NewHttpClient();
            return auxClient_;
        });
    return aux_;
}

Ref<IWireLink> NetManagers::WireLinkJson() {
    if (!json_)
        json_ = new TJsonWireLink(hub_, [this] { return hub_.GetHttpClient(); });
    return json_;
}

Ref<IWireLink> NetManagers::WireLinkSxfw() {
    if (!sxfw_)
        sxfw_ = new TSxfwWireLink(hub_, [this] { return hub_.GetSxfwHttpClient(); });
    return sxfw_;
}

Ref<ICAManager> NetManagers::CAManager() {
    if (!ca_)
        ca_ = new TCAManager(hub_);
    return ca_;
}

constexpr ServiceClassSet kNetManagerClasses = ClassSetOf<Provides<ISHCAManager, TSHCAManager>>();

}  // namespace kwo
