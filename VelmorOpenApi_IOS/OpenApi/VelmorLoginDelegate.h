#pragma once
// The outcome of a sign-in to the IM platform.
class VelmorLoginDelegate {
public:
    virtual ~VelmorLoginDelegate() = default;
    virtual void velmorDidLogin() {}
    virtual void velmorDidNotLogin(bool /*cancelled*/) {}
    virtual void velmorDidNotNetWork() {}
    virtual void didGetUnionID() {}
};
