#pragma once

#include "fakeformulacatalogue.h"

#include <new>

// A catalogue whose lookups the system refuses memory for, once told to: a window's slot must say so and go
// on.
class RefusingCatalogue : public FakeFormulaCatalogue {
public:
    bool refuse = false;
    std::optional<AutoCityRow> autoCity(const QString& province, const QString& city) const override {
        if (refuse)
            throw std::bad_alloc();
        return FakeFormulaCatalogue::autoCity(province, city);
    }
};
