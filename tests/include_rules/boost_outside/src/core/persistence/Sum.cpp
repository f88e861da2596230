// Boost belongs to the storage folder of the engine (CRC-32), not to the game.
#include <boost/crc.hpp>
