/*
 * Ties DisableControls and EnableControls to a scope; the dataset must not be null and must
 * outlive the object.
 */
#include "controlli_sospesi.h"

#include "TDataSet.h"

controlli_sospesi::controlli_sospesi(TDataSet* dataset) : dataset_(dataset) { dataset_->DisableControls(); }

controlli_sospesi::~controlli_sospesi() { dataset_->EnableControls(); }
