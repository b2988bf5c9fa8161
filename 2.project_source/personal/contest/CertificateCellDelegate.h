#pragma once
// What a certificate cell tells its owner: a tap on a picture or on its
// delete button, per slot. Every method is optional.
class CertificateCellDelegate {
public:
    virtual ~CertificateCellDelegate() = default;
    virtual void certificateCellTapForStudet() {}
    virtual void certificateCellTapForDeleteStudent() {}
    virtual void certificateCellTapForFront() {}
    virtual void certificateCellTapForDeleteFront() {}
    virtual void certificateCellTapForReverse() {}
    virtual void certificateCellTapForDeleteBack() {}
};

// The keys of the certificate pictures in the image dictionary.
inline constexpr const char* kStudentIdcardKey = "studentIdcardKey";
inline constexpr const char* kIdcardFrontKey = "idcardFrontKey";
inline constexpr const char* kIdcardReverseKey = "idcardReverseKey";
