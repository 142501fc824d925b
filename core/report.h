// The report file and the lines that both programs write into it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/channels.h"
#include "core/control_file.h"
#include "core/joint_statistics.h"
#include "core/monte_carlo.h"
#include "core/run_date.h"

namespace kvo {

class Report {
 public:
  explicit Report(File& file) : file_(file) {}

  // One record: a blank, the text, CR LF.
  void line(std::string_view text);
  void blank_line() { line(" "); }

  // The report is complete only once this has returned.
  void close() { file_.close(); }

 private:
  File& file_;
};

// Creates the report file or empties it. To be called only when the results are known, so that a
// run that fails leaves the earlier report alone.
Report RPTOPEN(std::string_view OUTFIL, Channels& channels);

// The credit, the date, the data file, the title and the transformation.
void RPTHEAD(Report& report, const Settings& settings, const RunDate& date);

// "p =  2, q =  1", for the programs' model lines.
std::string model_orders(const Settings& settings);

// The number of observations NREP, the iterations, the seed as read, and the results.
void RPTBODY(Report& report, std::size_t NREP, const Settings& settings,
             const JointStatistics& observed, const PValues& p_values);

}  // namespace kvo
