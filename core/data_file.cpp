/*
 * Opens the data file on its channel and fills a series of NOBS values in file order.
 */
#include "core/data_file.h"

#include <string>

#include "core/text_reader.h"

namespace kvo {

numlib::Series RDDATA(std::string_view DATFIL, std::size_t NOBS, Channels& channels) {
  TextReader reader(channels.OPNFIL(DATFIL, Channel::data));
  numlib::Series X(NOBS);
  for (std::size_t i = 0; i < NOBS; ++i) {
    // The label counts from 1: the first of 200 is "observation 1 of 200".
    X[i] = reader.real("observation " + std::to_string(i + 1) + " of " + std::to_string(NOBS));
  }
  return X;
}

}  // namespace kvo
