# Notes of the cash flow.
