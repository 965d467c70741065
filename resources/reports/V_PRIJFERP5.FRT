# Notes of the sheet on A5.
