#pragma once
// Power notifications: a point-to-point message queue and the request that feeds it.

#include "platform/winapi/WinTypes.h"

namespace winapi {

using QueueHandle = void*;
using NotificationHandle = void*;

inline constexpr uint32_t kQueueOptionsSize = 20;
inline constexpr uint32_t kPowerNotifyAll = 0xFFFFFFFF;

struct MsgQueueOptions {
  uint32_t size = 0;
  uint32_t flags = 0;
  uint32_t maxMessages = 0;
  uint32_t maxMessageSize = 0;
  bool readAccess = false;
};

QueueHandle CreateMsgQueue(const wchar_t* name, const MsgQueueOptions* options);
bool CloseMsgQueue(QueueHandle queue);
NotificationHandle RequestPowerNotifications(QueueHandle queue, uint32_t flags);
bool StopPowerNotifications(NotificationHandle notifications);

struct PowerState {
  int openQueues = 0;
  int activeRequests = 0;
  bool failQueue = false;    // tests: the next queues cannot be made
  bool failRequest = false;  // tests: the next requests are refused
};

PowerState& powerState();
void resetPower();

}  // namespace winapi
