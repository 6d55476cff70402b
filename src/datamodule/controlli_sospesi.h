#pragma once
// A dataset's controls held still while a routine walks its records, and let
// go again on every way out, errors included.
class TDataSet;

class controlli_sospesi {
public:
    explicit controlli_sospesi(TDataSet* dataset);
    ~controlli_sospesi();
    controlli_sospesi(const controlli_sospesi&) = delete;
    controlli_sospesi& operator=(const controlli_sospesi&) = delete;

private:
    TDataSet* dataset_;
};
