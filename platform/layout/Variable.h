#pragma once
// A named unknown of the layout solver. Copies are handles to the same
// variable; the solver writes its value in Solver::updateVariables().
//
// Note: `a == b` on variables builds a constraint (see Expression.h); compare
// identities with sameAs().
#include <array>
#include <cstddef>
#include <memory>
#include <string>

class Variable {
    struct Data {
        std::string name;
        double value;
    };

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

    // N variables made in one allocation (an item's four); each one is a
    // variable of its own all the same.
    template <std::size_t N>
    class Block {
    public:
        explicit Block(const std::array<const char*, N>& names) : data_(std::make_shared<std::array<Data, N>>()) {
            for (std::size_t i = 0; i < N; ++i) (*data_)[i] = Data{names[i], 0.0};
        }
        Variable operator[](std::size_t i) const { return Variable(std::shared_ptr<Data>(data_, &(*data_)[i])); }

    private:
        std::shared_ptr<std::array<Data, N>> data_;
    };

private:
    explicit Variable(std::shared_ptr<Data> data) : data_(std::move(data)) {}
    std::shared_ptr<Data> data_;
};
