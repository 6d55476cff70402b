#pragma once
// Runs a method on a worker thread of its own and reports the outcome to a
// window by message; returns at once.
#include "AsyncTypes.h"

// Posts reply.msg_resolve when the method returns, or reply.msg_reject with
// the error's text when it raises anything at all: no failure ends the worker
// without word, or a form waiting for the message would wait for ever.
void asyncifyMethod(const TAsyncifyMethodReply& reply, TThreadMethod method);
