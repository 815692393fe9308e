/*
 * Imitates the queue and the power request with two static tokens whose addresses serve as
 * handles. The queue must be open before a request is accepted. Successful calls adjust the
 * counters in the shared PowerState and are logged, so unbalanced opening and closing shows up
 * there.
 */
#include "platform/winapi/Power.h"

#include "platform/winapi/CallLog.h"

namespace winapi {

namespace {
// Handles are the addresses of these tokens; nothing is ever delivered into the queue.
struct Token {
  bool open = false;
};
Token queueToken, requestToken;
}  // namespace

PowerState& powerState() {
  static PowerState state;
  return state;
}

QueueHandle CreateMsgQueue(const wchar_t*, const MsgQueueOptions* options) {
  if (powerState().failQueue || !options || options->size != kQueueOptionsSize) return nullptr;
  queueToken.open = true;
  ++powerState().openQueues;
  callLog().add("CreateMsgQueue");
  return &queueToken;
}

bool CloseMsgQueue(QueueHandle queue) {
  // A foreign handle or a second close fails here, before the counter could drop below its true
  // value.
  if (queue != &queueToken || !queueToken.open) return false;
  queueToken.open = false;
  --powerState().openQueues;
  callLog().add("CloseMsgQueue");
  return true;
}

NotificationHandle RequestPowerNotifications(QueueHandle queue, uint32_t) {
  if (powerState().failRequest || queue != &queueToken || !queueToken.open) return nullptr;
  requestToken.open = true;
  ++powerState().activeRequests;
  callLog().add("RequestPowerNotifications");
  return &requestToken;
}

bool StopPowerNotifications(NotificationHandle notifications) {
  // Checks only the request itself, so it can still be stopped after its queue was closed.
  if (notifications != &requestToken || !requestToken.open) return false;
  requestToken.open = false;
  --powerState().activeRequests;
  callLog().add("StopPowerNotifications");
  return true;
}

void resetPower() {
  // Counters and tokens are cleared together; a token left open would let a later close take the
  // counter to -1.
  powerState() = PowerState{};
  queueToken.open = requestToken.open = false;
}

}  // namespace winapi
