#pragma once
// A named unknown of the layout solver. Copies are handles to the same
// variable; the solver writes its value in Solver::updateVariables().
//
// Note: `a == b` on variables builds a constraint (see Expression.h); compare
// identities with sameAs().
#include <cstddef>
#include <memory>
#include <string>

class Variable {
public:
    Variable() : Variable(std::string()) {}
    explicit Variable(std::string name, double value = 0.0)
        : data_(std::make_shared<Data>(Data{std::move(name), value})) {}

    const std::string& name() const { return data_->name; }
    void setName(std::string name) { data_->name = std::move(name); }
    double value() const { return data_->value; }
    void setValue(double value) { data_->value = value; }

    // Stable identity, usable as a map key.
    const void* id() const { return data_.get(); }
    bool sameAs(const Variable& other) const { return data_ == other.data_; }

private:
    struct Data {
        std::string name;
        double value;
    };
    std::shared_ptr<Data> data_;
};
