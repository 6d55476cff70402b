#pragma once
// The print unit. Its print base comes with the report engine; its
// initialisation already puts the own preview form in the engine's previewer
// slot, as the preview form's unit does, so the order of the two never
// matters.
void inizializza_QVSTAMPA();
void finalizza_QVSTAMPA();
